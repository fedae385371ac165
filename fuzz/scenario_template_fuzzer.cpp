// Decoding a scenario template against a project with two accounts: only format errors may come
// out; decoded scenarios name only the project's accounts, each once.

#include "features/workspace/data/templates/workspace_scenario_template.h"
#include "fuzz_support.h"

#include <QSet>

namespace {

// The accounts carry nothing but the ids "a1" and "a2", which are what accountById can find when
// the decoded roles are checked.
vantrel::WorkspaceProject currentProject() {
    QList<vantrel::WorkspaceAccount> accounts;
    for (const char *id : {"a1", "a2"}) {
        vantrel::WorkspaceAccount account;
        account.id = QString::fromLatin1(id);
        accounts.append(account);
    }
    return vantrel::WorkspaceProject(QStringLiteral("project-1"), QStringLiteral("Project"),
                                     QString(), {}, accounts, {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace vantrel;
    // Built on the first input and shared by all later ones; being const, it gives every input the
    // same starting point, so a finding does not depend on earlier inputs.
    static const WorkspaceProject project = currentProject();
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    try {
        const ScenarioTemplateImport result = WorkspaceScenarioTemplateCodec::decode(text, project);
        QSet<QString> ids;
        for (const WorkspaceScenario &scenario : result.scenarios) {
            fuzz::require(!ids.contains(scenario.id), "decoded scenario ids are unique");
            ids.insert(scenario.id);
            // The minimum is inclusive: a length of 1 passes, 0 aborts.
            fuzz::require(!scenario.roles.isEmpty() && scenario.estimatedMinutes >= 1,
                          "decoded scenarios have roles and a length");
            // A fresh set for each scenario: two scenarios may both use a1, but a1 twice within
            // one aborts.
            QSet<QString> used;
            for (const QString &accountId : scenario.accountIds()) {
                // An id such as "a3" aborts here, since a decoded scenario must not point outside
                // the project it was decoded against.
                fuzz::require(project.accountById(accountId).has_value(),
                              "decoded roles name accounts of the project");
                fuzz::require(!used.contains(accountId), "no account twice in a scenario");
                used.insert(accountId);
            }
        }
    } catch (const ScenarioTemplateFormatException &) {
    }
    return 0;
}
