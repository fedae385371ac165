#include "password_sites.h"

#include "features/workspace/data/browser/browser_session_script.h"
#include "features/workspace/domain/web_address.h"

#include <QHash>

namespace vantrel {

namespace {

// The origins of a project's accounts, each entry path resolved once against every base URL:
// many accounts share one.
class FillOrigins {
public:
    explicit FillOrigins(const WorkspaceProject &project)
        : m_environments(project.environments()) {}

    const QSet<QString> &of(const QString &entryPath) {
        const auto known = m_byEntryPath.constFind(entryPath);
        if (known != m_byEntryPath.constEnd())
            return *known;
        QSet<QString> origins;
        for (const WorkspaceEnvironment &environment : m_environments) {
            const QString entry = resolvedEntryAddress(environment.baseUrl, entryPath);
            for (const QString &origin :
                 browserSessionAllowedOrigins({environment.baseUrl, environment.loginUrl, entry}))
                origins.insert(origin);
        }
        return *m_byEntryPath.insert(entryPath, origins);
    }

private:
    QList<WorkspaceEnvironment> m_environments;
    QHash<QString, QSet<QString>> m_byEntryPath;
};

bool hasStoredPassword(const WorkspaceAccount &account) {
    return account.credentialConfigured && account.secretRef && !account.secretRef->isEmpty();
}

} // namespace

QSet<QString> passwordFillOrigins(const WorkspaceProject &project,
                                  const WorkspaceAccount &account) {
    return FillOrigins(project).of(account.entryPath);
}

QStringList accountsOnAnotherSite(const WorkspaceProject &before, const WorkspaceProject &after) {
    QHash<QString, const WorkspaceAccount *> stored;
    for (const WorkspaceAccount &account : before.accounts()) {
        if (!stored.contains(account.id))
            stored.insert(account.id, &account);
    }
    FillOrigins was(before);
    FillOrigins is(after);
    const bool sameAddresses = before.environments() == after.environments();
    QStringList moved;
    for (const WorkspaceAccount &account : after.accounts()) {
        const WorkspaceAccount *earlier = stored.value(account.id);
        if (!earlier || !hasStoredPassword(*earlier) || moved.contains(account.id))
            continue;
        if (sameAddresses && earlier->entryPath == account.entryPath)
            continue;
        const QSet<QString> &filled = was.of(earlier->entryPath);
        const QSet<QString> &filling = is.of(account.entryPath);
        if (!filled.contains(filling))
            moved.append(account.id);
    }
    return moved;
}

WorkspaceProject withoutPasswords(const WorkspaceProject &project,
                                  const QSet<QString> &accountIds) {
    if (accountIds.isEmpty())
        return project;
    QList<WorkspaceAccount> accounts = project.accounts();
    for (WorkspaceAccount &account : accounts) {
        if (accountIds.contains(account.id))
            account.credentialConfigured = false;
    }
    return project.copyWith({.accounts = accounts});
}

} // namespace vantrel
