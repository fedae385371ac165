#pragma once

// The scenario template file: the demo templates of one project with the accounts that may take
// part in them, as a JSON text that a person or an assistant fills in and that is read back
// against the current project's accounts.

#include "features/workspace/domain/workspace_models.h"

#include <QList>
#include <QString>

#include <exception>

namespace vantrel {

inline constexpr const char *kScenarioTemplateFileName = "vantrel-scenarios.json";
inline constexpr qint64 kTemplateDefaultEstimatedMinutes = 15;

enum class ScenarioTemplateError {
    invalidJson,
    unsupportedVersion,
    projectMismatch,
    invalidScenario,
    duplicateScenarioId,
    unknownAccount,
};

class ScenarioTemplateFormatException : public std::exception {
public:
    explicit ScenarioTemplateFormatException(ScenarioTemplateError error)
        : m_error(error) {}
    ScenarioTemplateError error() const { return m_error; }
    const char *what() const noexcept override;

private:
    ScenarioTemplateError m_error;
};

struct ScenarioTemplateImport {
    QString projectId;
    QString projectName;
    QList<WorkspaceScenario> scenarios;
};

class WorkspaceScenarioTemplateCodec {
public:
    // The file text for the project: two-space indentation, one member per line.
    static QString encode(const WorkspaceProject &project);
    // Decodes a whole file against the current project's account ids, or raises
    // ScenarioTemplateFormatException at the first failure. The file's project id is not
    // compared with the current project here.
    static ScenarioTemplateImport decode(const QString &text, const WorkspaceProject &project);
};

} // namespace vantrel
