#pragma once

// The account template file: the demo accounts of one project as a JSON text that a person or an
// assistant fills in (department, role, display name, user name, password, entry path,
// shared-lease flag, colour) and that is read back into the project.

#include "features/workspace/domain/workspace_models.h"

#include <QList>
#include <QString>

#include <exception>
#include <optional>

namespace vantrel {

inline constexpr const char *kAccountTemplateFileName = "vantrel-accounts.json";
inline constexpr const char *kTemplatePasswordPlaceholder = "<FILL_PASSWORD>";

enum class AccountTemplateError {
    invalidJson,
    unsupportedVersion,
    projectMismatch,
    invalidAccount,
    duplicateAccountId,
    // An entry path that is neither a path on the base URL's host nor an http or https address.
    invalidEntryPath,
};

class AccountTemplateFormatException : public std::exception {
public:
    explicit AccountTemplateFormatException(AccountTemplateError error)
        : m_error(error) {}
    AccountTemplateError error() const { return m_error; }
    const char *what() const noexcept override;

private:
    AccountTemplateError m_error;
};

// A template text value is a placeholder when, trimmed, it begins with "<FILL_" and ends
// with ">". Shared by both template files.
bool isTemplatePlaceholder(const QString &text);
// "#" and the six upper-case hexadecimal digits of the colour's red, green and blue.
QString templateColorText(ArgbColor color);
// An opaque colour for "#" followed by exactly six hexadecimal digits of either case; none
// for any other text.
std::optional<ArgbColor> templateColorFromText(const QString &text);

struct AccountTemplateEntry {
    QString id;
    QString department;
    QString role;
    QString displayName;
    QString username;
    QString password; // exactly as in the file
    QString entryPath;
    bool allowSharedLease = false;
    std::optional<ArgbColor> color = {};

    // True when the password, trimmed, is neither empty nor the placeholder.
    bool hasFilledPassword() const;
    // The account to store, given the current project's account with the same id (or none).
    WorkspaceAccount toWorkspaceAccount(const std::optional<WorkspaceAccount> &existing,
                                        const QString &projectId) const;

    bool operator==(const AccountTemplateEntry &) const = default;
};

struct AccountTemplateImport {
    QString projectId;
    QString projectName;
    QList<AccountTemplateEntry> entries;
};

class WorkspaceAccountTemplateCodec {
public:
    // The file text for the project: two-space indentation, one member per line.
    static QString encode(const WorkspaceProject &project);
    // Decodes a whole file or raises AccountTemplateFormatException at the first failure. The
    // file's project is not compared with the current one here.
    static AccountTemplateImport decode(const QString &text);
};

} // namespace vantrel
