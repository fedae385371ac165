#pragma once

// The workspace records: one catalog of projects, each with its environments, demo accounts,
// demo templates (scenarios) and the history of its runs. Records are immutable values; a
// change builds a new record. Lists are Qt containers, so a copy shares unchanged data.

#include "workspace_date_time.h"

#include <QList>
#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace vantrel {

using Json = nlohmann::ordered_json;
using ArgbColor = std::uint32_t;
using Microseconds = std::chrono::microseconds;

// Raised by every fromJson when a reading rule is violated; the message names the key.
class WorkspaceFormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class EnvironmentKind { local, test, demo, production };
enum class RunInstanceStatus { preparing, running, stopped, failed };
enum class PasswordStorageMode { local, system };
enum class ProjectPasswordStoragePreference { followGlobal, local, system };
enum class WorkspaceSection { scenarios, accounts, runs };

QString toName(EnvironmentKind value);
QString toName(RunInstanceStatus value);
QString toName(PasswordStorageMode value);
QString toName(ProjectPasswordStoragePreference value);
QString toName(WorkspaceSection value);

// Exact-name parsing; none for an unknown name.
std::optional<EnvironmentKind> environmentKindFromName(const QString &name);
std::optional<RunInstanceStatus> runInstanceStatusFromName(const QString &name);
std::optional<PasswordStorageMode> passwordStorageModeFromName(const QString &name);
std::optional<ProjectPasswordStoragePreference>
projectPasswordStoragePreferenceFromName(const QString &name);
std::optional<WorkspaceSection> workspaceSectionFromName(const QString &name);

inline bool isActive(RunInstanceStatus status) {
    return status == RunInstanceStatus::running || status == RunInstanceStatus::preparing;
}

// The colour a new account carries until the assignment gives it another one.
inline constexpr ArgbColor kNewAccountColor = 0xFF5AB8FF;
inline constexpr ArgbColor kAccountPalette[12] = {
    0xFF2783F3, 0xFFE05252, 0xFF16835F, 0xFFC4661F, 0xFF7657C9, 0xFF087F8C,
    0xFFB6427D, 0xFF4E62C5, 0xFF718027, 0xFF8D5B3D, 0xFF397393, 0xFF9B4F9A,
};

inline constexpr std::uint32_t rgbOf(ArgbColor color) {
    return color & 0xFFFFFFu;
}

struct WorkspaceEnvironment {
    QString id;
    QString name;
    EnvironmentKind kind = EnvironmentKind::local;
    QString baseUrl;
    QString loginUrl;

    Json toJson() const;
    static WorkspaceEnvironment fromJson(const Json &json);
    bool operator==(const WorkspaceEnvironment &) const = default;
};

struct WorkspaceAccount {
    QString id;
    QString department;
    QString role;
    QString displayName;
    ArgbColor color = kNewAccountColor;
    QString entryPath;
    QString username;
    std::optional<QString> secretRef;
    bool credentialConfigured = false;
    bool allowSharedLease = false;

    Json toJson() const;
    static WorkspaceAccount fromJson(const Json &json);
    bool operator==(const WorkspaceAccount &) const = default;
};

struct WorkspaceScenarioRole {
    QString accountId;
    bool required = true;
    std::optional<QString> entryPathOverride;

    Json toJson() const;
    static WorkspaceScenarioRole fromJson(const Json &json);
    bool operator==(const WorkspaceScenarioRole &) const = default;
};

struct WorkspaceScenario {
    QString id;
    QString name;
    QString description;
    QList<WorkspaceScenarioRole> roles;
    qint64 estimatedMinutes = 0;
    std::optional<QString> environmentId;

    // The account of each role, in role order, duplicates kept.
    QList<QString> accountIds() const;

    Json toJson() const;
    static WorkspaceScenario fromJson(const Json &json);
    bool operator==(const WorkspaceScenario &) const = default;
};

struct WorkspaceRoleSession {
    QString id;
    QString accountId;
    QString status;
    std::optional<QString> url;
    std::optional<QString> error;

    Json toJson() const;
    static WorkspaceRoleSession fromJson(const Json &json);
    bool operator==(const WorkspaceRoleSession &) const = default;
};

struct WorkspaceRunInstance {
    QString id;
    QString scenarioId;
    std::optional<QString> scenarioName;
    QString environmentId;
    QList<QString> accountIds;
    RunInstanceStatus status = RunInstanceStatus::preparing;
    WorkspaceDateTime startedAt;
    Microseconds duration{0};
    qint64 processId = 0;
    QList<WorkspaceRoleSession> sessions;
    bool ownedByApp = true;
    QString notes;

    bool isActive() const { return vantrel::isActive(status); }

    struct Changes {
        std::optional<RunInstanceStatus> status = {};
        std::optional<Microseconds> duration = {};
        std::optional<QString> scenarioName = {};
        std::optional<QString> notes = {};
    };
    // A new run with the given fields replaced; left-out fields keep their values.
    WorkspaceRunInstance copyWith(const Changes &changes) const;

    Json toJson() const;
    static WorkspaceRunInstance fromJson(const Json &json);
    bool operator==(const WorkspaceRunInstance &) const = default;
};

// A project keeps the invariant that no two of its accounts share a colour: every
// constructor passes the account list through assignDistinctWorkspaceAccountColors.
class WorkspaceProject {
public:
    WorkspaceProject() = default;
    WorkspaceProject(QString id, QString name, QString description,
                     QList<WorkspaceEnvironment> environments, QList<WorkspaceAccount> accounts,
                     QList<WorkspaceScenario> scenarios,
                     std::optional<QString> defaultEnvironmentId = std::nullopt,
                     ProjectPasswordStoragePreference passwordStoragePreference =
                         ProjectPasswordStoragePreference::followGlobal,
                     QList<WorkspaceRunInstance> runs = {});

    const QString &id() const { return m_id; }
    const QString &name() const { return m_name; }
    const QString &description() const { return m_description; }
    const QList<WorkspaceEnvironment> &environments() const { return m_environments; }
    const QList<WorkspaceAccount> &accounts() const { return m_accounts; }
    const QList<WorkspaceScenario> &scenarios() const { return m_scenarios; }
    const std::optional<QString> &defaultEnvironmentId() const { return m_defaultEnvironmentId; }
    ProjectPasswordStoragePreference passwordStoragePreference() const {
        return m_passwordStoragePreference;
    }
    const QList<WorkspaceRunInstance> &runs() const { return m_runs; }

    // Lookups give the first match in list order, or none.
    std::optional<WorkspaceEnvironment> environmentById(const QString &id) const;
    std::optional<WorkspaceAccount> accountById(const QString &id) const;
    std::optional<WorkspaceScenario> scenarioById(const QString &id) const;
    // The environment named by defaultEnvironmentId, else the first one, else none.
    std::optional<WorkspaceEnvironment> defaultEnvironment() const;

    struct Changes {
        std::optional<QList<WorkspaceAccount>> accounts = {};
        std::optional<QList<WorkspaceScenario>> scenarios = {};
        std::optional<QString> defaultEnvironmentId = {};
        std::optional<QList<WorkspaceRunInstance>> runs = {};
    };
    // Left-out fields keep their values, so copyWith cannot clear defaultEnvironmentId.
    // The accounts pass through the colour assignment again.
    WorkspaceProject copyWith(const Changes &changes) const;

    Json toJson() const;
    static WorkspaceProject fromJson(const Json &json);
    bool operator==(const WorkspaceProject &) const = default;

private:
    QString m_id;
    QString m_name;
    QString m_description;
    QList<WorkspaceEnvironment> m_environments;
    QList<WorkspaceAccount> m_accounts;
    QList<WorkspaceScenario> m_scenarios;
    std::optional<QString> m_defaultEnvironmentId;
    ProjectPasswordStoragePreference m_passwordStoragePreference =
        ProjectPasswordStoragePreference::followGlobal;
    QList<WorkspaceRunInstance> m_runs;
};

inline constexpr int kCatalogFormatVersion = 5;
inline constexpr const char *kDefaultCompanyName = "Orbelund";

struct WorkspaceCatalogSnapshot {
    QString companyName = QString::fromLatin1(kDefaultCompanyName);
    std::optional<PasswordStorageMode> defaultPasswordStorage = PasswordStorageMode::system;
    QList<WorkspaceProject> projects;

    Json toJson() const;
    static WorkspaceCatalogSnapshot fromJson(const Json &json);
    // Reads the catalog straight from JSON text, by the same rules and several times faster
    // than parsing it into a DOM first. Throws JsonTapeException on malformed JSON.
    static WorkspaceCatalogSnapshot fromJsonText(std::string_view text);
    bool operator==(const WorkspaceCatalogSnapshot &) const = default;
};

// 32-bit FNV-1a over the UTF-16 code units of the text, one step per code unit.
std::uint32_t stableWorkspaceAccountHash(const QString &text);
// The first colour for the seed whose RGB is not in used.
ArgbColor nextWorkspaceAccountColor(const QString &seed, const QSet<std::uint32_t> &used);
// The same list when no two accounts share an RGB value; otherwise a copy in which every
// holder of a shared colour gets a colour chosen from its id and role.
QList<WorkspaceAccount>
assignDistinctWorkspaceAccountColors(const QList<WorkspaceAccount> &accounts);

// Parses a whole JSON text. The library takes a NUL byte for the end of its input and would
// accept anything after one; here a NUL byte anywhere makes the text malformed, as it can be
// neither white space nor part of a string. Raises Json::parse_error like the library.
Json parseJsonText(std::string_view text);

// Conversions between the JSON library's UTF-8 strings and QString.
inline QString fromUtf8(const std::string &text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
inline std::string toUtf8(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace vantrel
