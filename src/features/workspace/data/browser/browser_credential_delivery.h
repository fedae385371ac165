#pragma once

// Decides which documents of a role's page get the account's user name and password. The
// browser reports every script context it creates in the page ("Runtime.executionContextCreated"):
// the page's own (default) context of each frame and the session script's world in it. A
// document gets the credentials only through its session world, and only when the browser
// reports that world on the same origin as the frame's own context and on one of the role's
// allowed origins. Nothing the page runs takes part in the decision.

#include "features/workspace/domain/workspace_models.h"

#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

namespace vantrel {

class BrowserCredentialDelivery {
public:
    BrowserCredentialDelivery(QString worldName, QStringList allowedOrigins);

    // Takes one protocol event of the page and gives the unique ids of the session worlds that
    // should now be handed the credentials (each at most once).
    std::vector<std::string> takeEvent(const std::string &method, const Json &params);

    // The parameters of the "Runtime.callFunctionOn" that hands the credentials to the world:
    // addressed by its unique id, so that a context destroyed meanwhile (the document went)
    // makes the call fail instead of reaching another document.
    static Json deliveryParameters(const std::string &uniqueContextId, const QString &username,
                                   const QString &password);

private:
    struct Context {
        long long id = 0;
        std::string uniqueId;
        std::string origin;
    };
    void forget(long long contextId);
    bool allowed(const std::string &origin) const;

    std::string m_worldName;
    std::vector<std::string> m_allowedOrigins;
    // The page's own context of each frame, by frame id.
    std::map<std::string, Context> m_defaultByFrame;
    // Session worlds reported before their frame's own context, by frame id.
    std::map<std::string, std::vector<Context>> m_waitingByFrame;
};

} // namespace vantrel
