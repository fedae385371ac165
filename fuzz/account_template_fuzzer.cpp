// Decoding an account template: only format errors may come out; every decoded entry satisfies
// the reading rules.

#include "features/workspace/data/templates/workspace_account_template.h"
#include "fuzz_support.h"

#include <QSet>

// Each broken property aborts through require, and an exception of another type leaves the
// function uncaught, so both end the run as findings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace vantrel;
    // Malformed UTF-8 becomes replacement characters here, so such bytes reach decode as text
    // instead of being refused beforehand.
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    try {
        const AccountTemplateImport result = WorkspaceAccountTemplateCodec::decode(text);
        fuzz::require(!result.projectId.isEmpty() && !result.entries.isEmpty(),
                      "a decoded template names its project and has entries");
        QSet<QString> ids;
        for (const AccountTemplateEntry &entry : result.entries) {
            // Trimming makes a field of blanks count as empty.
            for (const QString *field : {&entry.id, &entry.department, &entry.role,
                                         &entry.displayName, &entry.username, &entry.entryPath})
                fuzz::require(!field->trimmed().isEmpty() && !isTemplatePlaceholder(*field),
                              "decoded fields are filled in");
            // Checked before the insert, as a set would silently absorb the repeat: ids "x", "x"
            // abort at the second entry.
            fuzz::require(!ids.contains(entry.id), "decoded ids are unique");
            ids.insert(entry.id);
            const WorkspaceAccount account =
                entry.toWorkspaceAccount(std::nullopt, result.projectId);
            fuzz::require(account.secretRef.has_value(), "a new account gets a secret reference");
        }
    } catch (const AccountTemplateFormatException &) {
    }
    // Refused inputs end here too, and 0 leaves libFuzzer free to keep them in its corpus.
    return 0;
}
