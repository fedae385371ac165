/*
 * Builds each dialog text on every read from the request it holds, so a language switch needs no
 * refresh here: FormDraft relays it as textsChanged and the bindings read again.
 */
#include "cross_project_import_draft.h"

#include "features/workspace/presentation/texts/transfer_texts.h"

namespace vantrel {

CrossProjectTemplateImportDraft::CrossProjectTemplateImportDraft(CrossProjectImportRequest request,
                                                                 L10n *l10n, QObject *parent)
    : FormDraft(l10n, parent)
    , m_request(std::move(request)) {}

QString CrossProjectTemplateImportDraft::title() const {
    return crossProjectImportTitle(m_request.kind).in(language());
}

// Only the heading names the two projects; title and text depend on the kind alone.
QString CrossProjectTemplateImportDraft::heading() const {
    return crossProjectImportHeading(m_request.fileProject, m_request.currentProject)
        .in(language());
}

QString CrossProjectTemplateImportDraft::text() const {
    return crossProjectImportText(m_request.kind).in(language());
}

} // namespace vantrel
