#include "password_storage_choice_draft.h"

#include "kit/l10n/l10n_scope.h"

namespace vantrel {

PasswordStorageChoiceDraft::PasswordStorageChoiceDraft(PasswordStorageChoiceRequest request,
                                                       L10n *l10n, QObject *parent)
    : QObject(parent)
    , m_request(request)
    , m_l10n(l10n)
    , m_selection(initialPasswordStorageSelection(request)) {
    if (m_l10n)
        connect(m_l10n, &L10n::languageChanged, this, &PasswordStorageChoiceDraft::textsChanged);
}

QString PasswordStorageChoiceDraft::pick(const char *english, const char *chinese) const {
    return m_l10n && m_l10n->zh() ? QString::fromUtf8(chinese) : QString::fromUtf8(english);
}

QString PasswordStorageChoiceDraft::cancelLabel() const {
    return m_request.firstChoice ? pick("Set later", "稍后设置") : pick("Cancel", "取消");
}

QVariantMap PasswordStorageChoiceDraft::localOption() const {
    return {
        {QStringLiteral("icon"), QStringLiteral("folder")},
        {QStringLiteral("title"), pick("Local password storage", "本地密码存储")},
        {QStringLiteral("tag"), pick("Fewer prompts", "更少打扰")},
        {QStringLiteral("description"),
         pick("Passwords are stored as plain text in Vantrel's app data directory on this "
              "device. Launching demos normally requires no system credential permission.",
              "密码以明文保存在当前设备的 Vantrel "
              "应用数据目录中。启动演示时通常无需请求系统凭据权限。")},
        {QStringLiteral("note"),
         pick("Anyone who can access your OS account or app data directory may also read these "
              "passwords. Use this for test accounts and demo environments only.",
              "能访问你的系统账户或应用数据目录的人，也可能读取这些密码。建议只用于测试账号和演示环"
              "境。")},
        {QStringLiteral("noteIsWarning"), true},
    };
}

QVariantMap PasswordStorageChoiceDraft::systemOption() const {
    return {
        {QStringLiteral("icon"), QStringLiteral("shield")},
        {QStringLiteral("title"), pick("OS credential store", "操作系统凭据库")},
        {QStringLiteral("tag"), pick("Stronger protection", "更强保护")},
        {QStringLiteral("description"),
         pick("Passwords are protected by the credential service provided by the current "
              "operating system. Vantrel project configuration stores references only.",
              "密码由当前操作系统提供的安全凭据服务保存；Vantrel 的项目配置仅保留引用。")},
        {QStringLiteral("note"),
         pick(
             "The OS may request permission, unlock, or identity confirmation when saving or "
             "reading for the first time. Prompts vary by operating system.",
             "首次保存或读取时，系统可能要求授权、解锁或确认身份。不同操作系统的提示方式会不同。")},
        {QStringLiteral("noteIsWarning"), false},
    };
}

void PasswordStorageChoiceDraft::selectLocal() {
    if (m_selection == PasswordStorageMode::local)
        return;
    m_selection = PasswordStorageMode::local;
    emit selectionChanged();
}

void PasswordStorageChoiceDraft::selectSystem() {
    if (!systemSelectable() || m_selection == PasswordStorageMode::system)
        return;
    m_selection = PasswordStorageMode::system;
    emit selectionChanged();
}

} // namespace vantrel
