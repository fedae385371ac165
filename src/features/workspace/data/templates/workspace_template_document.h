#pragma once

// What the account and scenario template files share: a JSON object with "schemaVersion" 1 and
// a "project" whose id is not blank. Each codec raises its own error values.

#include "features/workspace/domain/workspace_models.h"

#include <QString>

#include <optional>

namespace vantrel {

// The member's value, or null when the key is missing or holds null.
const Json *presentTemplateMember(const Json &object, const char *key);

// A required text: a string that is neither blank after trimming nor a placeholder, trimmed;
// none for anything else, a missing value included.
std::optional<QString> filledTemplateText(const Json *value);

struct TemplateDocument {
    Json json;
    QString projectId;   // trimmed, never empty
    QString projectName; // trimmed; the id when the name is missing or blank
};

struct TemplateDocumentErrors {
    int invalidJson;
    int unsupportedVersion;
    int projectMismatch;
};

namespace detail {
struct TemplateDocumentResult {
    TemplateDocument document;
    std::optional<int> failure; // the error value of the failed check
};
TemplateDocumentResult readTemplateDocument(const QString &text,
                                            const TemplateDocumentErrors &errors);
} // namespace detail

// Parses the text and checks the shared part, raising the codec's own error through raise.
template <typename Error, typename Raise>
TemplateDocument readTemplateDocument(const QString &text, Error invalidJson,
                                      Error unsupportedVersion, Error projectMismatch,
                                      Raise raise) {
    detail::TemplateDocumentResult result = detail::readTemplateDocument(
        text, {int(invalidJson), int(unsupportedVersion), int(projectMismatch)});
    if (result.failure)
        raise(Error(*result.failure));
    return std::move(result.document);
}

} // namespace vantrel
