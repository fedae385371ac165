#include "workspace_account_template.h"

#include "features/workspace/data/templates/workspace_template_document.h"
#include "features/workspace/domain/web_address.h"
#include "features/workspace/domain/workspace_ids.h"

#include <QSet>

namespace vantrel {

namespace {

// decode dereferences its optionals right after a failed check calls this, so it must never
// return.
[[noreturn]] void raise(AccountTemplateError error) {
    throw AccountTemplateFormatException(error);
}

} // namespace

const char *AccountTemplateFormatException::what() const noexcept {
    switch (m_error) {
    case AccountTemplateError::invalidJson:
        return "AccountTemplateFormatException: invalidJson";
    case AccountTemplateError::unsupportedVersion:
        return "AccountTemplateFormatException: unsupportedVersion";
    case AccountTemplateError::projectMismatch:
        return "AccountTemplateFormatException: projectMismatch";
    case AccountTemplateError::invalidAccount:
        return "AccountTemplateFormatException: invalidAccount";
    case AccountTemplateError::duplicateAccountId:
        return "AccountTemplateFormatException: duplicateAccountId";
    case AccountTemplateError::invalidEntryPath:
        return "AccountTemplateFormatException: invalidEntryPath";
    }
    return "AccountTemplateFormatException";
}

// The test is case-sensitive: " <FILL_ROLE> " matches, "<fill_role>" does not.
bool isTemplatePlaceholder(const QString &text) {
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(QLatin1String("<FILL_")) && trimmed.endsWith(QLatin1Char('>'));
}

// Zero padding keeps the length at the seven characters templateColorFromText demands: 0x000A0B
// becomes "#000A0B". Alpha is not written, so a translucent colour comes back opaque.
QString templateColorText(ArgbColor color) {
    return QLatin1Char('#') +
           QStringLiteral("%1").arg(rgbOf(color), 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<ArgbColor> templateColorFromText(const QString &text) {
    // The length test comes first because it also guards at(0) and the fixed loop bounds below.
    // Nothing is trimmed, so a trailing space makes the text invalid.
    if (text.size() != 7 || text.at(0) != u'#')
        return std::nullopt;
    ArgbColor rgb = 0;
    for (qsizetype i = 1; i < 7; ++i) {
        const char16_t c = text.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        // Each digit pushes the earlier ones up four bits: "#5AB8FF" goes 0x5, 0x5A, 0x5AB and
        // ends as 0x5AB8FF. The return then sets the alpha byte, giving 0xFF5AB8FF.
        rgb = rgb << 4 | ArgbColor(digit);
    }
    return 0xFF000000u | rgb;
}

// Compares with the one password placeholder, not with the general "<FILL_...>" pattern, so a
// password that merely looks like another placeholder still counts as filled.
bool AccountTemplateEntry::hasFilledPassword() const {
    const QString trimmed = password.trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String(kTemplatePasswordPlaceholder);
}

WorkspaceAccount
AccountTemplateEntry::toWorkspaceAccount(const std::optional<WorkspaceAccount> &existing,
                                         const QString &projectId) const {
    WorkspaceAccount account;
    account.id = id;
    account.department = department;
    account.role = role;
    account.displayName = displayName;
    account.entryPath = entryPath;
    account.username = username;
    account.allowSharedLease = allowSharedLease;
    if (color)
        account.color = *color;
    else
        account.color = existing ? existing->color : kNewAccountColor;
    if (existing && existing->secretRef)
        account.secretRef = existing->secretRef;
    else
        account.secretRef = secretReference(projectId, id);
    if (hasFilledPassword())
        account.credentialConfigured = true;
    else
        account.credentialConfigured = existing ? existing->credentialConfigured : false;
    return account;
}

QString WorkspaceAccountTemplateCodec::encode(const WorkspaceProject &project) {
    Json projectJson = Json::object();
    projectJson["id"] = toUtf8(project.id());
    projectJson["name"] = toUtf8(project.name());

    Json accounts = Json::array();
    for (const WorkspaceAccount &account : project.accounts()) {
        Json entry = Json::object();
        entry["id"] = toUtf8(account.id);
        entry["department"] = toUtf8(account.department);
        entry["role"] = toUtf8(account.role);
        entry["displayName"] = toUtf8(account.displayName);
        entry["username"] = toUtf8(account.username);
        // No stored password is ever written.
        entry["password"] = kTemplatePasswordPlaceholder;
        entry["entryPath"] = toUtf8(account.entryPath);
        entry["allowSharedLease"] = account.allowSharedLease;
        entry["color"] = toUtf8(templateColorText(account.color));
        accounts.push_back(std::move(entry));
    }
    // decode rejects an empty accounts array, so a project without accounts gets one sample entry
    // that shows every member to fill in.
    if (accounts.empty()) {
        Json example = Json::object();
        example["id"] = "account-example";
        example["department"] = "<FILL_DEPARTMENT>";
        example["role"] = "<FILL_ROLE>";
        example["displayName"] = "<FILL_DISPLAY_NAME>";
        example["username"] = "<FILL_USERNAME>";
        example["password"] = kTemplatePasswordPlaceholder;
        example["entryPath"] = "/";
        example["allowSharedLease"] = false;
        example["color"] = "#5AB8FF";
        accounts.push_back(std::move(example));
    }

    Json json = Json::object();
    json["schemaVersion"] = 1;
    json["project"] = std::move(projectJson);
    json["defaultImportMode"] = "merge";
    json["accounts"] = std::move(accounts);
    return fromUtf8(json.dump(2, ' ', false, Json::error_handler_t::replace));
}

AccountTemplateImport WorkspaceAccountTemplateCodec::decode(const QString &text) {
    const TemplateDocument document = readTemplateDocument(
        text, AccountTemplateError::invalidJson, AccountTemplateError::unsupportedVersion,
        AccountTemplateError::projectMismatch, &raise);
    const Json &json = document.json;
    AccountTemplateImport result;
    result.projectId = document.projectId;
    result.projectName = document.projectName;

    const auto accounts = json.find("accounts");
    if (accounts == json.end() || !accounts->is_array() || accounts->empty())
        raise(AccountTemplateError::invalidAccount);

    QSet<QString> seen;
    for (const Json &element : *accounts) {
        if (!element.is_object())
            raise(AccountTemplateError::invalidAccount);
        AccountTemplateEntry entry;
        const auto id = filledTemplateText(presentTemplateMember(element, "id"));
        if (!id)
            raise(AccountTemplateError::invalidAccount);
        if (seen.contains(*id))
            raise(AccountTemplateError::duplicateAccountId);
        seen.insert(*id);
        entry.id = *id;

        if (const Json *color = presentTemplateMember(element, "color")) {
            const auto parsed =
                color->is_string()
                    ? templateColorFromText(fromUtf8(color->get_ref<const std::string &>()))
                    : std::nullopt;
            if (!parsed)
                raise(AccountTemplateError::invalidAccount);
            entry.color = parsed;
        }
        if (const Json *shared = presentTemplateMember(element, "allowSharedLease")) {
            if (!shared->is_boolean())
                raise(AccountTemplateError::invalidAccount);
            entry.allowSharedLease = shared->get<bool>();
        }
        entry.password = QLatin1String(kTemplatePasswordPlaceholder);
        if (const Json *password = presentTemplateMember(element, "password")) {
            if (!password->is_string())
                raise(AccountTemplateError::invalidAccount);
            entry.password = fromUtf8(password->get_ref<const std::string &>());
        }

        QString *const fields[] = {&entry.department, &entry.role, &entry.displayName,
                                   &entry.username, &entry.entryPath};
        const char *const keys[] = {"department", "role", "displayName", "username", "entryPath"};
        for (std::size_t i = 0; i < std::size(keys); ++i) {
            const auto value = filledTemplateText(presentTemplateMember(element, keys[i]));
            if (!value)
                raise(AccountTemplateError::invalidAccount);
            *fields[i] = *value;
        }
        // A window opens only the role's web system: no other scheme, no other host without one.
        if (!isPathOrWebAddress(entry.entryPath))
            raise(AccountTemplateError::invalidEntryPath);
        result.entries.append(std::move(entry));
    }
    return result;
}

} // namespace vantrel
