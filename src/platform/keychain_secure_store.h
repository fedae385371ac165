#pragma once

#include "secure_store.h"

namespace vantrel {

// The secure store of the platform through QtKeychain, every item under one service name.
// Its jobs run one at a time, in the order they were started.
class KeychainSecureStore : public SecureStore {
public:
    explicit KeychainSecureStore(QString serviceName);

    // True on macOS and Windows. On Linux true when a Secret Service is reachable on the
    // session bus (registered or activatable); the bus is asked off the UI thread and no item
    // is touched. False at once without a session bus.
    QCoro::Task<bool> isAvailable() override;
    // True on macOS and Windows. On Linux true when a running Secret Service reports its default
    // collection unlocked; reading that property never prompts. False when no Secret Service
    // runs (it is not started for the question) or the bus gives no answer.
    QCoro::Task<bool> isUnlocked() override;
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    QString m_serviceName;
};

} // namespace vantrel
