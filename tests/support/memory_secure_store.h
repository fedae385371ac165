#pragma once

// A secure store held in memory, for tests that need one but are not about the real one: it
// answers availability and whether it is unlocked as told and keeps items in a map.

#include "platform/secure_store.h"

#include <QHash>

namespace vantrel::test {

class MemorySecureStore : public SecureStore {
public:
    explicit MemorySecureStore(bool available = true)
        : m_available(available) {}

    QCoro::Task<bool> isAvailable() override { co_return m_available; }
    QCoro::Task<bool> isUnlocked() override { co_return m_unlocked; }
    void setUnlocked(bool unlocked) { m_unlocked = unlocked; }
    QCoro::Task<std::optional<QString>> read(QString key) override {
        const auto found = m_items.constFind(key);
        if (found == m_items.cend())
            co_return std::nullopt;
        co_return found.value();
    }
    QCoro::Task<void> write(QString key, QString value) override {
        m_items.insert(key, value);
        co_return;
    }
    QCoro::Task<void> remove(QString key) override {
        m_items.remove(key);
        co_return;
    }

    const QHash<QString, QString> &items() const { return m_items; }

private:
    bool m_available;
    bool m_unlocked = true;
    QHash<QString, QString> m_items;
};

} // namespace vantrel::test
