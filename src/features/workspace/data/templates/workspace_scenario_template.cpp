/*
 * Writes a project's scenarios as a JSON template and reads an edited one back as scenarios for
 * that project. A scenario refers to accounts by id alone, so decoding needs the current project
 * to tell known ids from unknown ones. Each scenario is built up member by member and joins the
 * result only after its last check. The first fault throws, and nothing read so far is returned.
 */
#include "workspace_scenario_template.h"

#include "features/workspace/data/templates/workspace_template_document.h"

#include "features/workspace/data/templates/workspace_account_template.h"

#include <QSet>

#include <limits>

namespace vantrel {

namespace {

// Has to leave by throwing: the checks in decode go on to use the value they have just tested.
[[noreturn]] void raise(ScenarioTemplateError error) {
    throw ScenarioTemplateFormatException(error);
}

} // namespace

const char *ScenarioTemplateFormatException::what() const noexcept {
    switch (m_error) {
    case ScenarioTemplateError::invalidJson:
        return "ScenarioTemplateFormatException: invalidJson";
    case ScenarioTemplateError::unsupportedVersion:
        return "ScenarioTemplateFormatException: unsupportedVersion";
    case ScenarioTemplateError::projectMismatch:
        return "ScenarioTemplateFormatException: projectMismatch";
    case ScenarioTemplateError::invalidScenario:
        return "ScenarioTemplateFormatException: invalidScenario";
    case ScenarioTemplateError::duplicateScenarioId:
        return "ScenarioTemplateFormatException: duplicateScenarioId";
    case ScenarioTemplateError::unknownAccount:
        return "ScenarioTemplateFormatException: unknownAccount";
    }
    return "ScenarioTemplateFormatException";
}

QString WorkspaceScenarioTemplateCodec::encode(const WorkspaceProject &project) {
    Json projectJson = Json::object();
    projectJson["id"] = toUtf8(project.id());
    projectJson["name"] = toUtf8(project.name());

    // Listed so that whoever fills in the file can see which ids exist. decode checks against the
    // project's own accounts instead, so editing this list does not make another id acceptable.
    Json accounts = Json::array();
    for (const WorkspaceAccount &account : project.accounts()) {
        Json entry = Json::object();
        entry["id"] = toUtf8(account.id);
        entry["department"] = toUtf8(account.department);
        entry["role"] = toUtf8(account.role);
        entry["displayName"] = toUtf8(account.displayName);
        accounts.push_back(std::move(entry));
    }

    Json scenarios = Json::array();
    for (const WorkspaceScenario &scenario : project.scenarios()) {
        Json entry = Json::object();
        entry["id"] = toUtf8(scenario.id);
        entry["name"] = toUtf8(scenario.name);
        entry["description"] = toUtf8(scenario.description);
        // Only the account ids of the roles are written, in role order. Whatever else a role holds
        // is lost in the file, and decode fills in fixed values.
        Json ids = Json::array();
        for (const WorkspaceScenarioRole &role : scenario.roles)
            ids.push_back(toUtf8(role.accountId));
        entry["accountIds"] = std::move(ids);
        entry["estimatedMinutes"] = scenario.estimatedMinutes;
        scenarios.push_back(std::move(entry));
    }
    // A project without scenarios gets a sample entry. It names the first account when there is
    // one, so its accountIds already hold an id the project knows; otherwise a placeholder stands
    // there.
    if (scenarios.empty()) {
        Json example = Json::object();
        example["id"] = "scenario-example";
        example["name"] = "<FILL_NAME>";
        example["description"] = "";
        Json ids = Json::array();
        ids.push_back(project.accounts().isEmpty() ? std::string("<FILL_ACCOUNT_ID>")
                                                   : toUtf8(project.accounts().first().id));
        example["accountIds"] = std::move(ids);
        example["estimatedMinutes"] = kTemplateDefaultEstimatedMinutes;
        scenarios.push_back(std::move(example));
    }

    Json json = Json::object();
    json["schemaVersion"] = 1;
    json["project"] = std::move(projectJson);
    json["launchMode"] = "parallel";
    json["defaultImportMode"] = "merge";
    json["availableAccounts"] = std::move(accounts);
    json["scenarios"] = std::move(scenarios);
    return fromUtf8(json.dump(2, ' ', false, Json::error_handler_t::replace));
}

// The file's project id and name are only passed on in the result. They are not compared with the
// given project here, which serves just to look up account ids.
ScenarioTemplateImport WorkspaceScenarioTemplateCodec::decode(const QString &text,
                                                              const WorkspaceProject &project) {
    const TemplateDocument document = readTemplateDocument(
        text, ScenarioTemplateError::invalidJson, ScenarioTemplateError::unsupportedVersion,
        ScenarioTemplateError::projectMismatch, &raise);
    const Json &json = document.json;
    ScenarioTemplateImport result;
    result.projectId = document.projectId;
    result.projectName = document.projectName;

    // The array must be present but may be empty, which gives an import without scenarios. The
    // account template differs: there an empty list is an error.
    const auto scenarios = json.find("scenarios");
    if (scenarios == json.end() || !scenarios->is_array())
        raise(ScenarioTemplateError::invalidScenario);

    QSet<QString> accountIds;
    for (const WorkspaceAccount &account : project.accounts())
        accountIds.insert(account.id);

    QSet<QString> seen;
    for (const Json &element : *scenarios) {
        if (!element.is_object())
            raise(ScenarioTemplateError::invalidScenario);
        WorkspaceScenario scenario;
        const auto id = filledTemplateText(presentTemplateMember(element, "id"));
        if (!id)
            raise(ScenarioTemplateError::invalidScenario);
        if (seen.contains(*id))
            raise(ScenarioTemplateError::duplicateScenarioId);
        seen.insert(*id);
        scenario.id = *id;

        const Json *roles = presentTemplateMember(element, "accountIds");
        if (!roles || !roles->is_array() || roles->empty())
            raise(ScenarioTemplateError::invalidScenario);
        // Starts afresh for each scenario: an account may take part in several scenarios, but only
        // once in each.
        QSet<QString> used;
        for (const Json &roleId : *roles) {
            const auto accountId = filledTemplateText(&roleId);
            if (!accountId)
                raise(ScenarioTemplateError::invalidScenario);
            // An unknown id has its own error, so that it can be told apart from a malformed or
            // repeated one, which both count as an invalid scenario.
            if (!accountIds.contains(*accountId))
                raise(ScenarioTemplateError::unknownAccount);
            if (used.contains(*accountId))
                raise(ScenarioTemplateError::invalidScenario);
            used.insert(*accountId);
            // The file carries nothing but the id, so the other two role values are the same for
            // every imported role. Roles keep the order of the file.
            scenario.roles.append(WorkspaceScenarioRole{*accountId, true, std::nullopt});
        }

        if (const Json *description = presentTemplateMember(element, "description")) {
            if (!description->is_string())
                raise(ScenarioTemplateError::invalidScenario);
            scenario.description = fromUtf8(description->get_ref<const std::string &>()).trimmed();
        }

        // Set first, so a scenario without the member keeps the default; a member of the wrong
        // type or range still fails.
        scenario.estimatedMinutes = kTemplateDefaultEstimatedMinutes;
        if (const Json *minutes = presentTemplateMember(element, "estimatedMinutes")) {
            // The JSON library parses non-negative integers as unsigned, and is_number_integer is
            // true for those too, so the unsigned case must be tested first. It needs the upper
            // bound before the cast: 9223372036854775808 fits uint64 but not qint64 and is
            // rejected. The signed branch catches negatives such as -5. Fractions, and even 45.0,
            // are floating point and end in the last branch.
            if (minutes->is_number_unsigned()) {
                const auto value = minutes->get<std::uint64_t>();
                if (value < 1 || value > std::uint64_t(std::numeric_limits<qint64>::max()))
                    raise(ScenarioTemplateError::invalidScenario);
                scenario.estimatedMinutes = qint64(value);
            } else if (minutes->is_number_integer()) {
                const auto value = minutes->get<std::int64_t>();
                if (value < 1)
                    raise(ScenarioTemplateError::invalidScenario);
                scenario.estimatedMinutes = value;
            } else {
                raise(ScenarioTemplateError::invalidScenario);
            }
        }

        // The name is checked last, so an entry with an unknown account and no name is reported as
        // unknownAccount.
        const auto scenarioName = filledTemplateText(presentTemplateMember(element, "name"));
        if (!scenarioName)
            raise(ScenarioTemplateError::invalidScenario);
        scenario.name = *scenarioName;
        // The template has no member for an environment, so an imported scenario carries none,
        // even if the project's scenario with the same id has one.
        scenario.environmentId = std::nullopt;
        result.scenarios.append(std::move(scenario));
    }
    return result;
}

} // namespace vantrel
