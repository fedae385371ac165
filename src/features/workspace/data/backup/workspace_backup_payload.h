#pragma once

// What an encrypted backup carries: a sanitised copy of the catalog and a few facts about the
// export; its JSON form, the checks a restored payload must pass, the preview counts and the
// merge of a restored catalog into the current one.

#include "features/workspace/data/backup/workspace_backup_error.h"
#include "features/workspace/domain/workspace_models.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace vantrel {

enum class WorkspaceBackupPurpose { personal, team };
enum class WorkspaceBackupImportMode { initialize, merge };

QString toName(WorkspaceBackupPurpose value);
std::optional<WorkspaceBackupPurpose> workspaceBackupPurposeFromName(const QString &name);

inline constexpr int kBackupSchemaVersion = 1;
inline constexpr const char *kBackupAppVersion = "0.1.0";

// Limits a restored payload must respect.
inline constexpr int kBackupMaxProjects = 100;
inline constexpr qsizetype kBackupMaxEnvironments = 1000;
inline constexpr qsizetype kBackupMaxAccounts = 10000;
inline constexpr qsizetype kBackupMaxScenarios = 10000;
inline constexpr qsizetype kBackupMaxRuns = 50000;

struct WorkspaceBackupPreview {
    qsizetype projectCount = 0;
    qsizetype environmentCount = 0;
    qsizetype accountCount = 0;
    qsizetype scenarioCount = 0;

    bool operator==(const WorkspaceBackupPreview &) const = default;
};

struct WorkspaceBackupPayload {
    WorkspaceDateTime createdAt;
    WorkspaceBackupPurpose purpose = WorkspaceBackupPurpose::personal;
    QString locale;
    WorkspaceCatalogSnapshot catalog;

    // A payload made now from the live catalog, sanitised for the purpose.
    static WorkspaceBackupPayload create(const WorkspaceCatalogSnapshot &catalog,
                                         const QString &locale, WorkspaceBackupPurpose purpose);

    Json toJson() const;
    // Reads and validates; raises WorkspaceBackupException only (unsupportedVersion for another
    // schema version, invalidPayload for everything else).
    static WorkspaceBackupPayload fromJson(const Json &json);

    WorkspaceBackupPreview preview() const;

    bool operator==(const WorkspaceBackupPayload &) const = default;
};

// The form of createdAt in the payload and the envelope: the moment in UTC, milliseconds, three
// more digits only when the microseconds are not zero, and "Z".
QString toUtcIsoString(const WorkspaceDateTime &dateTime);

// Sanitising strips everything tied to this machine or able to carry a credential: secret
// references, credential flags, browser processes and sessions; a team export also drops runs
// and password-store choices.
WorkspaceCatalogSnapshot sanitizeCatalog(const WorkspaceCatalogSnapshot &catalog,
                                         WorkspaceBackupPurpose purpose);
WorkspaceProject sanitizeProject(const WorkspaceProject &project, WorkspaceBackupPurpose purpose);
WorkspaceRunInstance sanitizeRun(const WorkspaceRunInstance &run);

// The rules a payload must keep, each named so that a refused export can say what failed.
enum class WorkspaceBackupPayloadRule {
    unsupportedLocale,    // the locale is neither "zh" nor "en"
    tooManyProjects,      // more than kBackupMaxProjects
    tooManyEnvironments,  // more than kBackupMaxEnvironments in all projects
    tooManyAccounts,      // more than kBackupMaxAccounts in all projects
    tooManyScenarios,     // more than kBackupMaxScenarios in all projects
    tooManyRuns,          // more than kBackupMaxRuns in all projects
    blankId,              // empty after trimming
    blankName,            // a project's or demo template's name, empty after trimming
    duplicateId,          // an earlier record of the same kind in the project has this id
    invalidBaseUrl,       // not an http or https address with a host (isWebAddress)
    invalidLoginUrl,      // neither a path on the base URL's host nor such an address
                          // (isPathOrWebAddress)
    storedCredential,     // a secret reference or the credential flag
    noRoles,              // a demo template without roles
    blankRoleAccount,     // a role whose account id is empty after trimming
    duplicateRoleAccount, // two roles of one demo template name the same account
    browserProcess,       // a run with a process id, sessions, or held by this application
    invalidEntryPath,     // an account's entry path neither a path on the base URL's host nor
                          // an http or https address (isPathOrWebAddress)
};

enum class WorkspaceBackupRecordKind { workspace, project, environment, account, scenario, run };

// The record a rule failed for, with what is needed to name it to the user. A record inside a
// project also carries the project's id and name; the workspace as a whole (locale, limits)
// carries nothing.
struct WorkspaceBackupPayloadRecord {
    WorkspaceBackupRecordKind kind = WorkspaceBackupRecordKind::workspace;
    QString id;
    // The project's, environment's or demo template's name, the account's role, or the name of
    // the run's demo template; may be blank.
    QString name;
    QString projectId;
    QString projectName;

    bool operator==(const WorkspaceBackupPayloadRecord &) const = default;
};

struct WorkspaceBackupPayloadFault {
    WorkspaceBackupPayloadRecord record;
    WorkspaceBackupPayloadRule rule = WorkspaceBackupPayloadRule::blankId;

    bool operator==(const WorkspaceBackupPayloadFault &) const = default;
};

// The interface languages a backup can carry: "zh" and "en".
bool isBackupLocale(const QString &locale);

// The first rule that the payload breaks, in the order a restore checks them, or none. A role
// whose account is not in its project breaks no rule: a launch leaves such roles out.
std::optional<WorkspaceBackupPayloadFault> findPayloadFault(const WorkspaceBackupPayload &payload);

// Raises WorkspaceBackupPayloadRefused when findPayloadFault finds a fault.
void validatePayload(const WorkspaceBackupPayload &payload);

// A restored payload refused for the rule it breaks. It is a WorkspaceBackupException
// (invalidPayload); the fault lets the dialog say more where the rule matters to the user.
class WorkspaceBackupPayloadRefused : public WorkspaceBackupException {
public:
    explicit WorkspaceBackupPayloadRefused(WorkspaceBackupPayloadFault fault)
        : WorkspaceBackupException(WorkspaceBackupError::invalidPayload)
        , m_fault(std::move(fault)) {}

    const WorkspaceBackupPayloadFault &fault() const { return m_fault; }

private:
    WorkspaceBackupPayloadFault m_fault;
};

// An export refused before anything is encrypted, because its payload breaks a rule that the
// restore would refuse it for. It is a WorkspaceBackupException(invalidPayload), so a caller
// that knows only the error values still sees the export fail; the fault names the record.
class WorkspaceBackupExportRefused : public WorkspaceBackupException {
public:
    explicit WorkspaceBackupExportRefused(WorkspaceBackupPayloadFault fault)
        : WorkspaceBackupException(WorkspaceBackupError::invalidPayload)
        , m_fault(std::move(fault)) {}

    const WorkspaceBackupPayloadFault &fault() const { return m_fault; }

private:
    WorkspaceBackupPayloadFault m_fault;
};

// The restored catalog merged into the current one: projects, environments, accounts,
// scenarios and runs matched by id; local passwords stay usable; the current company name and
// default password store are kept.
WorkspaceCatalogSnapshot mergeWorkspaceBackupCatalogs(const WorkspaceCatalogSnapshot &current,
                                                      const WorkspaceCatalogSnapshot &incoming);
WorkspaceProject mergeProject(const WorkspaceProject &local, const WorkspaceProject &incoming);

// A copy of existing in which each incoming item replaces the first item with its id in place,
// or is appended when there is none.
template <typename Record>
QList<Record> mergeById(const QList<Record> &existing, const QList<Record> &incoming) {
    QList<Record> result = existing;
    QHash<QString, qsizetype> firstPosition;
    firstPosition.reserve(result.size() + incoming.size());
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (!firstPosition.contains(result[i].id))
            firstPosition.insert(result[i].id, i);
    }
    for (const Record &item : incoming) {
        const auto match = firstPosition.constFind(item.id);
        if (match != firstPosition.constEnd()) {
            result[*match] = item;
        } else {
            firstPosition.insert(item.id, result.size());
            result.append(item);
        }
    }
    return result;
}

} // namespace vantrel
