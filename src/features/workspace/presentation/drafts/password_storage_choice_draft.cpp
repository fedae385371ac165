/*
 * Keeps which of two password stores is selected and supplies the texts for both. The start value
 * comes from initialPasswordStorageSelection, and the two select methods change it afterwards. The
 * selection and the texts have separate signals, so a language change makes the view read the
 * labels again without touching the choice.
 */
#include "password_storage_choice_draft.h"

#include "kit/l10n/app_localizations.h"
#include "kit/l10n/l10n_scope.h"

namespace vantrel {

// The start value already falls back to local when the system store is unavailable. Together with
// the check in selectSystem this keeps the selection off a store that cannot be used.
PasswordStorageChoiceDraft::PasswordStorageChoiceDraft(PasswordStorageChoiceRequest request,
                                                       L10n *l10n, QObject *parent)
    : QObject(parent)
    , m_request(request)
    , m_l10n(l10n)
    , m_selection(initialPasswordStorageSelection(request)) {
    if (m_l10n)
        connect(m_l10n, &L10n::languageChanged, this, &PasswordStorageChoiceDraft::textsChanged);
}

const AppLocalizations &PasswordStorageChoiceDraft::l10n() const {
    return L10n::localizationsOf(m_l10n);
}

QString PasswordStorageChoiceDraft::cancelLabel() const {
    return m_request.firstChoice ? l10n().translate("PasswordStorageChoiceDraft", "Set later")
                                 : l10n().translate("PasswordStorageChoiceDraft", "Cancel");
}

// The map is made anew on each read, so its texts are in the current language. Its keys are plain
// strings the view looks up by name, and both options must keep the same set; a renamed key would
// not be caught when compiling.
QVariantMap PasswordStorageChoiceDraft::localOption() const {
    return {
        {QStringLiteral("icon"), QStringLiteral("folder")},
        {QStringLiteral("title"),
         l10n().translate("PasswordStorageChoiceDraft", "Local password storage")},
        {QStringLiteral("tag"), l10n().translate("PasswordStorageChoiceDraft", "Fewer prompts")},
        {QStringLiteral("description"),
         l10n().translate(
             "PasswordStorageChoiceDraft",
             "Passwords are stored as plain text in Vantrel's app data directory on this "
             "device. Launching demos normally requires no system credential permission.")},
        {QStringLiteral("note"),
         l10n().translate(
             "PasswordStorageChoiceDraft",
             "Anyone who can access your OS account or app data directory may also read these "
             "passwords. Use this for test accounts and demo environments only.")},
        {QStringLiteral("noteIsWarning"), true},
    };
}

QVariantMap PasswordStorageChoiceDraft::systemOption() const {
    return {
        {QStringLiteral("icon"), QStringLiteral("shield")},
        {QStringLiteral("title"),
         l10n().translate("PasswordStorageChoiceDraft", "OS credential store")},
        {QStringLiteral("tag"),
         l10n().translate("PasswordStorageChoiceDraft", "Stronger protection")},
        {QStringLiteral("description"),
         l10n().translate(
             "PasswordStorageChoiceDraft",
             "Passwords are protected by the credential service provided by the current "
             "operating system. Vantrel project configuration stores references only.")},
        {QStringLiteral("note"),
         l10n().translate(
             "PasswordStorageChoiceDraft",
             "The OS may request permission, unlock, or identity confirmation when saving or "
             "reading for the first time. Prompts vary by operating system.")},
        {QStringLiteral("noteIsWarning"), false},
    };
}

void PasswordStorageChoiceDraft::selectLocal() {
    // Selecting the current store again emits nothing, so bindings are not run without a change.
    if (m_selection == PasswordStorageMode::local)
        return;
    m_selection = PasswordStorageMode::local;
    emit selectionChanged();
}

void PasswordStorageChoiceDraft::selectSystem() {
    // Availability is checked here as well as offered to the view, so a call that reaches the
    // draft while the store is unavailable leaves the selection and its signal alone.
    if (!systemSelectable() || m_selection == PasswordStorageMode::system)
        return;
    m_selection = PasswordStorageMode::system;
    emit selectionChanged();
}

} // namespace vantrel
