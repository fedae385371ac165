/*
 * Words the question about moving passwords between two stores, either for one named project or
 * for the projects that follow the global setting. The sentence is put together on each read, with
 * store names and frame in the same language because language() itself follows zh().
 */
#include "password_migration_draft.h"

namespace vantrel {

LocalizedText passwordStoreShortName(PasswordStorageMode mode) {
    // Any mode other than local is named as the OS credential store.
    if (mode == PasswordStorageMode::local)
        return {QStringLiteral("Local storage"), QStringLiteral("本地存储")};
    return {QStringLiteral("OS credential store"), QStringLiteral("系统凭据库")};
}

PasswordMigrationDraft::PasswordMigrationDraft(PasswordMigrationRequest request, L10n *l10n,
                                               QObject *parent)
    : FormDraft(l10n, parent)
    , m_request(std::move(request)) {}

QString PasswordMigrationDraft::sentence() const {
    const QString from = passwordStoreShortName(m_request.from).in(language());
    const QString to = passwordStoreShortName(m_request.to).in(language());
    const QString count = QString::number(m_request.passwordCount);
    // A project name selects the single-project sentence, and projectCount is then not used.
    if (m_request.projectName) {
        const QString &name = *m_request.projectName;
        // The pieces are joined with + rather than arg(), so a project name containing "%1" is
        // shown as typed and cannot be taken for a placeholder.
        return zh() ? QStringLiteral("将“") + name + QStringLiteral("”的 ") + count
                          + QStringLiteral(" 个密码从“") + from + QStringLiteral("”迁移到“") + to
                          + QStringLiteral("”。")
                    : QStringLiteral("Move ") + count + QStringLiteral(" passwords for “") + name
                          + QStringLiteral("” from “") + from + QStringLiteral("” to “") + to
                          + QStringLiteral("”.");
    }
    const QString projects = QString::number(m_request.projectCount);
    // The numbers swap places between languages: Chinese gives projects first, English passwords
    // first, as in "Move 5 passwords in 2 projects".
    return zh() ? QStringLiteral("将 ") + projects + QStringLiteral(" 个跟随全局设置的项目、共 ")
                      + count + QStringLiteral(" 个密码从“") + from + QStringLiteral("”迁移到“")
                      + to + QStringLiteral("”。")
                : QStringLiteral("Move ") + count + QStringLiteral(" passwords in ") + projects
                      + QStringLiteral(" projects that follow the global setting from “") + from
                      + QStringLiteral("” to “") + to + QStringLiteral("”.");
}

} // namespace vantrel
