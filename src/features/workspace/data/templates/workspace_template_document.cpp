/*
 * Checks the part that the template files have in common, in a fixed order: the JSON itself, its
 * version, then its project. The first failed check ends the read and decides which error is
 * reported. That error travels as a plain int inside the result, and the template in the header
 * turns it back into the codec's own enum and raises it. The two small lookups serve members that
 * may be absent or left unfilled.
 */
#include "workspace_template_document.h"

#include "workspace_account_template.h"

namespace vantrel {

// The pointer refers into the object itself, so it is valid only while that object lives and is
// not changed.
const Json *presentTemplateMember(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::optional<QString> filledTemplateText(const Json *value) {
    if (!value || !value->is_string())
        return std::nullopt;
    // Trimming comes first, so a placeholder with spaces around it is still recognised.
    const QString text = fromUtf8(value->get_ref<const std::string &>()).trimmed();
    if (text.isEmpty() || isTemplatePlaceholder(text))
        return std::nullopt;
    return text;
}

detail::TemplateDocumentResult detail::readTemplateDocument(const QString &text,
                                                            const TemplateDocumentErrors &errors) {
    TemplateDocumentResult result;
    TemplateDocument &document = result.document;
    // Moves the result out, so each use must return at once.
    const auto failWith = [&result](int error) {
        result.failure = error;
        return std::move(result);
    };
    try {
        // The parser gets only a view of these bytes, so they need a named owner that outlives the
        // call.
        const QByteArray bytes = text.toUtf8();
        document.json =
            parseJsonText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const Json::exception &) {
        return failWith(errors.invalidJson);
    }
    const Json &json = document.json;
    if (!json.is_object())
        return failWith(errors.invalidJson);

    const auto version = json.find("schemaVersion");
    // The comparison is numeric: 1 and 1.0 pass, while the string "1" fails the type check.
    if (version == json.end() || !version->is_number() || *version != 1)
        return failWith(errors.unsupportedVersion);

    const auto project = json.find("project");
    if (project == json.end() || !project->is_object())
        return failWith(errors.projectMismatch);
    const Json *projectId = presentTemplateMember(*project, "id");
    if (!projectId || !projectId->is_string())
        return failWith(errors.projectMismatch);
    document.projectId = fromUtf8(projectId->get_ref<const std::string &>()).trimmed();
    if (document.projectId.isEmpty())
        return failWith(errors.projectMismatch);
    // Unlike the id, a missing, blank or non-string name is no failure.
    const Json *projectName = presentTemplateMember(*project, "name");
    const QString name = projectName && projectName->is_string()
                             ? fromUtf8(projectName->get_ref<const std::string &>()).trimmed()
                             : QString();
    document.projectName = name.isEmpty() ? document.projectId : name;
    return result;
}

} // namespace vantrel
