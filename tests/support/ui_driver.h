#pragma once

// Starts the real application (library and QML) in a window against a temporary data
// directory, finds items by their keys (objectName), clicks, types and waits. Any QML or Qt
// warning while it runs fails the current test.

#include "app/application.h"
#include "platform/secure_store.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace vantrel::test {

class UiDriver {
public:
    struct Options {
        QSize size = QSize(1360, 840);
        // A catalog file (in tests/data) to start with; none for a first start.
        QString catalogFixture = {};
        // Or the catalog's bytes themselves.
        QByteArray catalogBytes = {};
        bool keychainAvailable = true;
        // The system store the app finds registered; an in-memory one when none is given.
        std::shared_ptr<SecureStore> secureStore = {};
        // The runner of the runs' browsers; the local one when none is given.
        std::shared_ptr<BrowserRunner> browserRunner = {};
        // Animations off so that dialogs and menus settle at once.
        bool instantMotion = true;
        // Off only outside a test function (the screenshot tool, the fault host).
        bool failOnWarnings = true;
        // The application support directory to use and keep; a temporary one, removed at the
        // end, when empty.
        QString supportDirectory = {};
    };

    explicit UiDriver(Options options);
    UiDriver()
        : UiDriver(Options{}) {}
    ~UiDriver();

    QQuickView *window() const { return m_window.get(); }
    const ApplicationRoot &root() const { return m_root; }
    QString catalogFile() const;

    // The first visible item with the key, searched from the content item (popups live under
    // its overlay); nullptr when there is none.
    QQuickItem *find(const QString &key) const;
    // Like find, but waits up to the time-out and fails the test when the item never shows.
    QQuickItem *require(const QString &key, int timeoutMs = 5000) const;
    bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000) const;
    bool waitForGone(const QString &key, int timeoutMs = 5000) const;

    void click(const QString &key);
    // Every visible item with the key, in tree order: of dialogs stacked on one another, the
    // one on top comes last.
    QList<QQuickItem *> findAll(const QString &key) const;
    // The keys of every item that exists, shown or not, in tree order: what is built though
    // no one sees it.
    QStringList createdKeys() const;
    void clickItem(QQuickItem *item);
    void doubleClick(const QString &key);
    void typeText(const QString &key, const QString &text);
    // Every text typed so far, in order.
    const QStringList &typedTexts() const { return m_typed; }
    void resize(QSize size);

    // Text of a Text item or of the first Text inside the item with the key.
    QString textOf(const QString &key) const;
    // Every visible text on screen, in tree order.
    QStringList visibleTexts() const;

    QImage grab() const;

    // Undoes, once the driver has ended and its window has gone, what was changed for the whole
    // process on the window's behalf (the environment, the registered file dialogs); the last
    // one given runs first.
    void atEnd(std::function<void()> undo);

private:
    QTemporaryDir m_dataRoot;
    QString m_support;
    std::unique_ptr<QQuickView> m_window;
    ApplicationRoot m_root;
    std::vector<std::function<void()>> m_atEnd;
    QStringList m_typed;
};

} // namespace vantrel::test
