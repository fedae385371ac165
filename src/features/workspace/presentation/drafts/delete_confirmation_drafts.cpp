#include "delete_confirmation_drafts.h"

#include "kit/l10n/l10n_scope.h"

namespace vantrel {

DeleteProjectConfirmationDraft::DeleteProjectConfirmationDraft(WorkspaceProject project,
                                                               bool onlyProject, L10n *l10n,
                                                               QObject *parent)
    : QObject(parent)
    , m_project(std::move(project))
    , m_onlyProject(onlyProject)
    , m_l10n(l10n) {
    if (m_l10n)
        connect(m_l10n, &L10n::languageChanged, this,
                &DeleteProjectConfirmationDraft::textsChanged);
}

bool DeleteProjectConfirmationDraft::zh() const {
    return m_l10n && m_l10n->zh();
}

QString DeleteProjectConfirmationDraft::title() const {
    return zh() ? QStringLiteral("删除“%1”？").arg(m_project.name())
                : QStringLiteral("Delete “%1”?").arg(m_project.name());
}

QString DeleteProjectConfirmationDraft::summaryTitle() const {
    const qsizetype templates = m_project.scenarios().size();
    const qsizetype accounts = m_project.accounts().size();
    return zh()
               ? QStringLiteral("将删除 %1 个演示模板和 %2 个角色账号").arg(templates).arg(accounts)
               : QStringLiteral("Delete %1 demo templates and %2 role accounts")
                     .arg(templates)
                     .arg(accounts);
}

QString DeleteProjectConfirmationDraft::summaryText() const {
    if (m_onlyProject)
        return zh() ? QStringLiteral(
                          "这是最后一个项目。删除后将回到首次使用页面，你仍可随时创建新项目。")
                    : QStringLiteral("This is the last project. After deletion, Vantrel returns to "
                                     "first-time setup and you can create another project at any "
                                     "time.");
#ifdef Q_OS_MACOS
    const QString machine = QStringLiteral("this Mac");
#else
    const QString machine = QStringLiteral("this computer");
#endif
    return zh() ? QStringLiteral("项目配置会从本机移除，此操作无法在应用内撤销。")
                : QStringLiteral("The project configuration will be removed from %1. This cannot "
                                 "be undone in the app.")
                      .arg(machine);
}

} // namespace vantrel
