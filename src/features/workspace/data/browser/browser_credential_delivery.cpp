#include "browser_credential_delivery.h"

#include "features/workspace/data/browser/browser_session_script.h"

#include <algorithm>

namespace vantrel {

namespace {

const Json &memberOr(const Json &object, const char *key) {
    static const Json none;
    if (!object.is_object())
        return none;
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

std::string textOf(const Json &value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

} // namespace

BrowserCredentialDelivery::BrowserCredentialDelivery(QString worldName, QStringList allowedOrigins)
    : m_worldName(toUtf8(worldName)) {
    for (const QString &origin : std::as_const(allowedOrigins))
        m_allowedOrigins.push_back(toUtf8(origin));
}

bool BrowserCredentialDelivery::allowed(const std::string &origin) const {
    return !origin.empty() && std::find(m_allowedOrigins.cbegin(), m_allowedOrigins.cend(),
                                        origin) != m_allowedOrigins.cend();
}

void BrowserCredentialDelivery::forget(long long contextId) {
    for (auto entry = m_defaultByFrame.begin(); entry != m_defaultByFrame.end();) {
        if (entry->second.id == contextId)
            entry = m_defaultByFrame.erase(entry);
        else
            ++entry;
    }
    for (auto &entry : m_waitingByFrame) {
        std::vector<Context> &waiting = entry.second;
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                     [contextId](const Context &c) { return c.id == contextId; }),
                      waiting.end());
    }
}

std::vector<std::string> BrowserCredentialDelivery::takeEvent(const std::string &method,
                                                              const Json &params) {
    std::vector<std::string> deliver;
    if (method == "Runtime.executionContextsCleared") {
        m_defaultByFrame.clear();
        m_waitingByFrame.clear();
        return deliver;
    }
    if (method == "Runtime.executionContextDestroyed") {
        const Json &id = memberOr(params, "executionContextId");
        if (id.is_number_integer())
            forget(id.get<long long>());
        return deliver;
    }
    if (method != "Runtime.executionContextCreated")
        return deliver;

    const Json &description = memberOr(params, "context");
    const Json &aux = memberOr(description, "auxData");
    const Json &id = memberOr(description, "id");
    const std::string frameId = textOf(memberOr(aux, "frameId"));
    if (!id.is_number_integer() || frameId.empty())
        return deliver;
    Context context{id.get<long long>(), textOf(memberOr(description, "uniqueId")),
                    textOf(memberOr(description, "origin"))};
    const Json &isDefault = memberOr(aux, "isDefault");
    const std::string type = textOf(memberOr(aux, "type"));

    if (isDefault.is_boolean() && isDefault.get<bool>() && type == "default") {
        m_defaultByFrame[frameId] = context;
        // Session worlds that were reported first are decided now.
        const auto waiting = m_waitingByFrame.find(frameId);
        if (waiting != m_waitingByFrame.end()) {
            for (const Context &world : waiting->second) {
                if (world.origin == context.origin && allowed(world.origin))
                    deliver.push_back(world.uniqueId);
            }
            m_waitingByFrame.erase(waiting);
        }
        return deliver;
    }

    if (type != "isolated" || textOf(memberOr(description, "name")) != m_worldName ||
        context.uniqueId.empty())
        return deliver;
    const auto own = m_defaultByFrame.find(frameId);
    if (own == m_defaultByFrame.end()) {
        m_waitingByFrame[frameId].push_back(context);
        return deliver;
    }
    if (own->second.origin == context.origin && allowed(context.origin))
        deliver.push_back(context.uniqueId);
    return deliver;
}

Json BrowserCredentialDelivery::deliveryParameters(const std::string &uniqueContextId,
                                                   const QString &username,
                                                   const QString &password) {
    Json arguments = Json::array();
    Json user = Json::object();
    user["value"] = toUtf8(username);
    arguments.push_back(std::move(user));
    Json secret = Json::object();
    secret["value"] = toUtf8(password);
    arguments.push_back(std::move(secret));
    Json params = Json::object();
    params["functionDeclaration"] = toUtf8(browserSessionCredentialsFunction());
    params["arguments"] = std::move(arguments);
    params["uniqueContextId"] = uniqueContextId;
    params["returnByValue"] = true;
    params["silent"] = true;
    return params;
}

} // namespace vantrel
