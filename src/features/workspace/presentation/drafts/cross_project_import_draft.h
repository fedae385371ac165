#pragma once

// The view model of the question asked before a template file made for another project is
// applied to the current one: which kind, from which project to which, in the current language.

#include "dialog_requests.h"
#include "form_draft.h"

namespace vantrel {

class CrossProjectTemplateImportDraft : public vantrel::FormDraft {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The draft is made by the screen's dialogs.")
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY textsChanged)
    Q_PROPERTY(QString text READ text NOTIFY textsChanged)

public:
    CrossProjectTemplateImportDraft(CrossProjectImportRequest request, L10n *l10n,
                                    QObject *parent = nullptr);

    QString title() const;
    QString heading() const;
    QString text() const;

private:
    CrossProjectImportRequest m_request;
};

} // namespace vantrel
