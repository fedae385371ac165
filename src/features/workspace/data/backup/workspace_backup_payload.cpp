#include "workspace_backup_payload.h"

#include "features/workspace/domain/web_address.h"

#include <QTimeZone>

namespace vantrel {

namespace {

// Indexed by the numeric value of WorkspaceBackupPurpose in both directions, so the order must
// match the enum. A new purpose needs a name here and a higher loop bound in
// workspaceBackupPurposeFromName.
const char *const kPurposeNames[] = {"personal", "team"};

[[noreturn]] void invalidPayload() {
    throw WorkspaceBackupException(WorkspaceBackupError::invalidPayload);
}

bool isBlank(const QString &text) {
    return text.trimmed().isEmpty();
}

// Any JSON number equal to 1 (1 and 1.0 alike).
bool isNumberOne(const Json &value) {
    return value.is_number() && value == 1;
}

// The result refers into the object and is usable only while that object lives unchanged. A
// missing key raises invalidPayload, so callers need no check of their own.
const Json &member(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end())
        invalidPayload();
    return *it;
}

QString stringMember(const Json &object, const char *key) {
    const Json &value = member(object, key);
    if (!value.is_string())
        invalidPayload();
    return fromUtf8(value.get_ref<const std::string &>());
}

} // namespace

QString toName(WorkspaceBackupPurpose value) {
    return QLatin1String(kPurposeNames[int(value)]);
}

std::optional<WorkspaceBackupPurpose> workspaceBackupPurposeFromName(const QString &name) {
    for (int i = 0; i < 2; ++i) {
        if (name == QLatin1String(kPurposeNames[i]))
            return WorkspaceBackupPurpose(i);
    }
    return std::nullopt;
}

QString toUtcIsoString(const WorkspaceDateTime &dateTime) {
    // QDateTime holds only milliseconds, so the conversion to UTC loses the last three digits of
    // the microseconds. They are added back from the original value, which a shift of zone does
    // not change. For example, 08:00:00.123456 at UTC+8 becomes 00:00:00.123, and 123 * 1000 + 456
    // gives 123456 again. The qint64 cast is needed because the microseconds of a day do not fit
    // in 32 bits.
    const QDateTime utc = dateTime.toLocal().toTimeZone(QTimeZone::utc());
    const WorkspaceDateTime inUtc(utc.date(), qint64(utc.time().msecsSinceStartOfDay()) * 1000 +
                                                  dateTime.microsecondsOfDay() % 1000);
    return inUtc.toIsoString() + QLatin1Char('Z');
}

// ---------------------------------------------------------------------------------------------
// Building and JSON form

WorkspaceBackupPayload WorkspaceBackupPayload::create(const WorkspaceCatalogSnapshot &catalog,
                                                      const QString &locale,
                                                      WorkspaceBackupPurpose purpose) {
    // Nothing is validated here: a blank id, an unsupported locale or too many records are found
    // only when findPayloadFault runs on the result.
    return WorkspaceBackupPayload{
        .createdAt = WorkspaceDateTime::now(),
        .purpose = purpose,
        .locale = locale,
        .catalog = sanitizeCatalog(catalog, purpose),
    };
}

Json WorkspaceBackupPayload::toJson() const {
    Json json = Json::object();
    json["schemaVersion"] = kBackupSchemaVersion;
    json["appVersion"] = kBackupAppVersion;
    json["createdAt"] = toUtf8(toUtcIsoString(createdAt));
    json["purpose"] = toUtf8(toName(purpose));
    json["locale"] = toUtf8(locale);
    json["catalog"] = catalog.toJson();
    return json;
}

WorkspaceBackupPayload WorkspaceBackupPayload::fromJson(const Json &json) {
    if (!json.is_object())
        invalidPayload();
    // The version is judged before the other members, so a payload with a different layout is
    // reported as unsupportedVersion and not as damaged. A missing version, or the string "1",
    // counts as unsupported too. The accepted number is fixed in isNumberOne, while toJson writes
    // kBackupSchemaVersion, so the two must change together.
    const auto version = json.find("schemaVersion");
    if (version == json.end() || !isNumberOne(*version))
        throw WorkspaceBackupException(WorkspaceBackupError::unsupportedVersion);

    WorkspaceBackupPayload payload;
    try {
        const auto createdAt = WorkspaceDateTime::parse(stringMember(json, "createdAt"));
        if (!createdAt)
            invalidPayload();
        payload.createdAt = *createdAt;
        const auto purpose = workspaceBackupPurposeFromName(stringMember(json, "purpose"));
        if (!purpose)
            invalidPayload();
        payload.purpose = *purpose;
        payload.locale = stringMember(json, "locale");
        const Json &catalog = member(json, "catalog");
        if (!catalog.is_object())
            invalidPayload();
        payload.catalog = WorkspaceCatalogSnapshot::fromJson(catalog);
    } catch (const WorkspaceBackupException &) {
        // This handler must come before the std::exception one, which would also match. It lets
        // errors that already have a backup error value keep it.
        throw;
    } catch (const std::exception &) {
        // A catalog that the record reader refuses, or any other reading failure.
        invalidPayload();
    }
    // By now the members have the right types; this checks their content, so a caller never
    // receives a payload that breaks a rule.
    validatePayload(payload);
    return payload;
}

// Sums the records over the projects of this payload. Runs are not counted, and ids are not
// compared with the current catalog, so a merge may add fewer records than shown.
WorkspaceBackupPreview WorkspaceBackupPayload::preview() const {
    WorkspaceBackupPreview preview;
    preview.projectCount = catalog.projects.size();
    for (const WorkspaceProject &project : catalog.projects) {
        preview.environmentCount += project.environments().size();
        preview.accountCount += project.accounts().size();
        preview.scenarioCount += project.scenarios().size();
    }
    return preview;
}

// ---------------------------------------------------------------------------------------------
// Sanitising

WorkspaceCatalogSnapshot sanitizeCatalog(const WorkspaceCatalogSnapshot &catalog,
                                         WorkspaceBackupPurpose purpose) {
    // Filled field by field from an empty snapshot, so a field added to WorkspaceCatalogSnapshot
    // stays out of backups until it is copied here.
    WorkspaceCatalogSnapshot result;
    result.companyName = catalog.companyName;
    result.defaultPasswordStorage =
        purpose == WorkspaceBackupPurpose::personal ? catalog.defaultPasswordStorage : std::nullopt;
    result.projects.reserve(catalog.projects.size());
    for (const WorkspaceProject &project : catalog.projects)
        result.projects.append(sanitizeProject(project, purpose));
    return result;
}

WorkspaceProject sanitizeProject(const WorkspaceProject &project, WorkspaceBackupPurpose purpose) {
    const bool personal = purpose == WorkspaceBackupPurpose::personal;
    QList<WorkspaceAccount> accounts;
    accounts.reserve(project.accounts().size());
    for (const WorkspaceAccount &account : project.accounts()) {
        // Starts as a full copy, so a field added to WorkspaceAccount is exported unless it is
        // cleared below. Both clearings are needed: findPayloadFault reports storedCredential if
        // either value is left.
        WorkspaceAccount copy = account;
        // No password, and no reference to one, ever leaves the machine.
        copy.secretRef = std::nullopt;
        copy.credentialConfigured = false;
        accounts.append(std::move(copy));
    }
    // Stays empty for a team export, which is how the runs are dropped.
    QList<WorkspaceRunInstance> runs;
    if (personal) {
        runs.reserve(project.runs().size());
        for (const WorkspaceRunInstance &run : project.runs())
            runs.append(sanitizeRun(run));
    }
    // The constructor passes the accounts through the distinct colour assignment.
    return WorkspaceProject(project.id(), project.name(), project.description(),
                            project.environments(), std::move(accounts), project.scenarios(),
                            project.defaultEnvironmentId(),
                            personal ? project.passwordStoragePreference()
                                     : ProjectPasswordStoragePreference::followGlobal,
                            std::move(runs));
}

WorkspaceRunInstance sanitizeRun(const WorkspaceRunInstance &run) {
    WorkspaceRunInstance copy = run;
    // Only a failure is kept as a status. Any other becomes stopped, because the fields cleared
    // below leave no browser process behind the copied run.
    copy.status = run.status == RunInstanceStatus::failed ? RunInstanceStatus::failed
                                                          : RunInstanceStatus::stopped;
    copy.processId = 0;
    copy.sessions = {};
    copy.ownedByApp = false;
    return copy;
}

// ---------------------------------------------------------------------------------------------
// Validation

bool isBackupLocale(const QString &locale) {
    return locale == QLatin1String("zh") || locale == QLatin1String("en");
}

std::optional<WorkspaceBackupPayloadFault> findPayloadFault(const WorkspaceBackupPayload &payload) {
    using Rule = WorkspaceBackupPayloadRule;
    using Kind = WorkspaceBackupRecordKind;
    const auto workspaceFault = [](Rule rule) {
        return WorkspaceBackupPayloadFault{WorkspaceBackupPayloadRecord{}, rule};
    };
    if (!isBackupLocale(payload.locale))
        return workspaceFault(Rule::unsupportedLocale);
    const QList<WorkspaceProject> &projects = payload.catalog.projects;
    if (projects.size() > kBackupMaxProjects)
        return workspaceFault(Rule::tooManyProjects);

    qsizetype environments = 0, accounts = 0, scenarios = 0, runs = 0;
    QSet<QString> projectIds;
    for (const WorkspaceProject &project : projects) {
        const auto projectFault = [&project](Rule rule) {
            return WorkspaceBackupPayloadFault{
                {Kind::project, project.id(), project.name(), {}, {}}, rule};
        };
        if (isBlank(project.id()))
            return projectFault(Rule::blankId);
        if (isBlank(project.name()))
            return projectFault(Rule::blankName);
        if (projectIds.contains(project.id()))
            return projectFault(Rule::duplicateId);
        projectIds.insert(project.id());
        const auto fault = [&project](Kind kind, const QString &id, const QString &name,
                                      Rule rule) {
            return WorkspaceBackupPayloadFault{{kind, id, name, project.id(), project.name()},
                                               rule};
        };

        environments += project.environments().size();
        accounts += project.accounts().size();
        scenarios += project.scenarios().size();
        runs += project.runs().size();

        // Ids are unique within their kind only: an environment, an account and a demo template
        // may share one.
        QSet<QString> ids;
        for (const WorkspaceEnvironment &environment : project.environments()) {
            const auto environmentFault = [&](Rule rule) {
                return fault(Kind::environment, environment.id, environment.name, rule);
            };
            if (isBlank(environment.id))
                return environmentFault(Rule::blankId);
            if (ids.contains(environment.id))
                return environmentFault(Rule::duplicateId);
            ids.insert(environment.id);
            if (!isWebAddress(environment.baseUrl))
                return environmentFault(Rule::invalidBaseUrl);
            if (!isPathOrWebAddress(environment.loginUrl))
                return environmentFault(Rule::invalidLoginUrl);
        }

        ids.clear();
        for (const WorkspaceAccount &account : project.accounts()) {
            const auto accountFault = [&](Rule rule) {
                return fault(Kind::account, account.id, account.role, rule);
            };
            if (isBlank(account.id))
                return accountFault(Rule::blankId);
            if (ids.contains(account.id))
                return accountFault(Rule::duplicateId);
            ids.insert(account.id);
            if (account.secretRef || account.credentialConfigured)
                return accountFault(Rule::storedCredential);
            if (!isPathOrWebAddress(account.entryPath))
                return accountFault(Rule::invalidEntryPath);
        }

        ids.clear();
        for (const WorkspaceScenario &scenario : project.scenarios()) {
            const auto scenarioFault = [&](Rule rule) {
                return fault(Kind::scenario, scenario.id, scenario.name, rule);
            };
            if (isBlank(scenario.id))
                return scenarioFault(Rule::blankId);
            if (isBlank(scenario.name))
                return scenarioFault(Rule::blankName);
            if (scenario.roles.isEmpty())
                return scenarioFault(Rule::noRoles);
            if (ids.contains(scenario.id))
                return scenarioFault(Rule::duplicateId);
            ids.insert(scenario.id);
            // A role may name an account that its project does not have (after an import, say):
            // a launch leaves it out, so a backup keeps it.
            QSet<QString> roleAccounts;
            for (const WorkspaceScenarioRole &role : scenario.roles) {
                if (isBlank(role.accountId))
                    return scenarioFault(Rule::blankRoleAccount);
                if (roleAccounts.contains(role.accountId))
                    return scenarioFault(Rule::duplicateRoleAccount);
                roleAccounts.insert(role.accountId);
            }
        }

        ids.clear();
        for (const WorkspaceRunInstance &run : project.runs()) {
            const auto runFault = [&](Rule rule) {
                return fault(Kind::run, run.id, run.scenarioName.value_or(QString()), rule);
            };
            if (isBlank(run.id))
                return runFault(Rule::blankId);
            if (ids.contains(run.id))
                return runFault(Rule::duplicateId);
            ids.insert(run.id);
            if (run.processId != 0 || run.ownedByApp || !run.sessions.isEmpty())
                return runFault(Rule::browserProcess);
        }
    }
    if (environments > kBackupMaxEnvironments)
        return workspaceFault(Rule::tooManyEnvironments);
    if (accounts > kBackupMaxAccounts)
        return workspaceFault(Rule::tooManyAccounts);
    if (scenarios > kBackupMaxScenarios)
        return workspaceFault(Rule::tooManyScenarios);
    if (runs > kBackupMaxRuns)
        return workspaceFault(Rule::tooManyRuns);
    return std::nullopt;
}

void validatePayload(const WorkspaceBackupPayload &payload) {
    if (std::optional<WorkspaceBackupPayloadFault> fault = findPayloadFault(payload))
        throw WorkspaceBackupPayloadRefused(std::move(*fault));
}

// ---------------------------------------------------------------------------------------------
// Merge

WorkspaceCatalogSnapshot mergeWorkspaceBackupCatalogs(const WorkspaceCatalogSnapshot &current,
                                                      const WorkspaceCatalogSnapshot &incoming) {
    // Starting from the current catalog keeps its projects in their order, including those that
    // the backup lacks. For example, current A, B and incoming B, C give A, merged B, C.
    WorkspaceCatalogSnapshot result = current;
    for (const WorkspaceProject &project : incoming.projects) {
        qsizetype match = -1;
        // The search covers result, not current, so it also finds projects appended earlier in
        // this loop. An id repeated in the incoming list is merged into the first one and not
        // added twice.
        for (qsizetype i = 0; i < result.projects.size(); ++i) {
            if (result.projects[i].id() == project.id()) {
                match = i;
                break;
            }
        }
        // The merged project is complete before it is assigned, so mergeProject can read the old
        // element by reference while it works.
        if (match >= 0)
            result.projects[match] = mergeProject(result.projects[match], project);
        else
            result.projects.append(project);
    }
    return result;
}

WorkspaceProject mergeProject(const WorkspaceProject &local, const WorkspaceProject &incoming) {
    // The first local account of each id, as accountById would find it.
    QHash<QString, const WorkspaceAccount *> localAccounts;
    // The map holds pointers to the local accounts, not copies, so local must not change until the
    // loop over the incoming accounts is done.
    localAccounts.reserve(local.accounts().size());
    for (const WorkspaceAccount &account : local.accounts()) {
        if (!localAccounts.contains(account.id))
            localAccounts.insert(account.id, &account);
    }
    QList<WorkspaceAccount> adjusted;
    adjusted.reserve(incoming.accounts().size());
    for (const WorkspaceAccount &account : incoming.accounts()) {
        WorkspaceAccount copy = account;
        // An id unknown on this machine gives a null pointer, and the account then keeps the
        // credential fields it came with, which validation requires to be empty.
        if (const WorkspaceAccount *existing = localAccounts.value(account.id)) {
            // Passwords already stored on this machine stay usable.
            copy.secretRef = existing->secretRef;
            // mergeById replaces a matching account as a whole. Without these two values the
            // incoming copy would wipe the link to the stored password.
            copy.credentialConfigured = existing->credentialConfigured;
        }
        adjusted.append(std::move(copy));
    }
    // The backup wins for the name, description, default environment and records with a matching
    // id, while the password storage preference stays local. Records that exist only locally are
    // kept, since mergeById replaces or appends but never removes. The accounts passed are the
    // adjusted ones; passing incoming.accounts() would lose the credentials carried over above.
    return WorkspaceProject(incoming.id(), incoming.name(), incoming.description(),
                            mergeById(local.environments(), incoming.environments()),
                            mergeById(local.accounts(), adjusted),
                            mergeById(local.scenarios(), incoming.scenarios()),
                            incoming.defaultEnvironmentId(), local.passwordStoragePreference(),
                            mergeById(local.runs(), incoming.runs()));
}

} // namespace vantrel
