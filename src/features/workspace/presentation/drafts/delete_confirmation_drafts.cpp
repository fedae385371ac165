/*
 * Builds the texts of the question asked before a project is deleted, from the draft's own project
 * value and in the language in force at the time of the read. No text is cached: a language change
 * is passed on as textsChanged, and the bindings then call the getters again.
 */
#include "delete_confirmation_drafts.h"

#include "kit/l10n/app_localizations.h"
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

const AppLocalizations &DeleteProjectConfirmationDraft::l10n() const {
    return L10n::localizationsOf(m_l10n);
}

QString DeleteProjectConfirmationDraft::title() const {
    // The name is put in by a single arg() call, so a "%1" inside a project name stays as it is.
    return l10n().translate("DeleteProjectConfirmationDraft", "Delete “%1”?").arg(m_project.name());
}

QString DeleteProjectConfirmationDraft::summaryTitle() const {
    const qsizetype templates = m_project.scenarios().size();
    const qsizetype accounts = m_project.accounts().size();
    const AppLocalizations &texts = l10n();
    // A translate call takes one count, so each number gets its own phrase and plural form before
    // both go into the sentence. In English, 3 templates and 2 accounts give "Delete 3 demo
    // templates and 2 role accounts".
    return substituteArguments(texts.translate("DeleteProjectConfirmationDraft", "Delete %1 and %2",
                                               "the numbers of demo templates and role accounts"),
                               {texts.translate("DeleteProjectConfirmationDraft",
                                                "%n demo templates", nullptr, int(templates)),
                                texts.translate("DeleteProjectConfirmationDraft",
                                                "%n role accounts", nullptr, int(accounts))});
}

QString DeleteProjectConfirmationDraft::summaryText() const {
    if (m_onlyProject)
        return l10n().translate("DeleteProjectConfirmationDraft",
                                "This is the last project. After deletion, Vantrel returns to "
                                "first-time setup and you can create another project at any "
                                "time.");
#ifdef Q_OS_MACOS
    // The machine's name is chosen at build time and translated separately, then takes the place
    // of %1.
    const QString machine = l10n().translate("DeleteProjectConfirmationDraft", "this Mac");
#else
    const QString machine = l10n().translate("DeleteProjectConfirmationDraft", "this computer");
#endif
    return substituteArguments(
        l10n().translate("DeleteProjectConfirmationDraft",
                         "The project configuration will be removed from %1. This cannot be "
                         "undone in the app.",
                         "%1 is this computer"),
        {machine});
}

} // namespace vantrel
