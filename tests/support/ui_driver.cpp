/*
 * Runs the application in a real window and acts on it as a user would. A key is looked up among
 * the visible items, the item found is scrolled into view, its centre is awaited until it stands
 * still, and a mouse event is sent to that point of the window. The support directory and the
 * secure store are registered for the whole process before the application starts, and are taken
 * back after the window has gone. Waiting runs the event loop, so the interface moves on between
 * two looks at the item tree.
 */
#include "support/ui_driver.h"

#include "features/workspace/data/storage/workspace_catalog_store.h"
#include "kit/theme/app_theme.h"
#include "platform/platform_services.h"
#include "support/memory_secure_store.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace vantrel::test {

namespace {

QQuickItem *findIn(QQuickItem *item, const QString &key) {
    // An invisible item ends the search of its whole subtree, so a key inside a closed dialog is
    // not found. The parent is tested before its children, and the first match in child order
    // wins.
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == key)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findIn(child, key))
            return found;
    }
    return nullptr;
}

// The item's centre once layout has settled: a menu that has just opened may still place its
// rows or itself, so the position must stay the same across two passes of the event loop.
// Scrolls every list or scrolling body around the item so that the item is in view, as a user
// would before clicking it.
void reveal(QQuickWindow *window, QQuickItem *item) {
    QQuickTest::qWaitForPolish(window);
    // Goes from the item outwards: the innermost list scrolls first, and after the polish at the
    // end of the round the next one outside measures the item where it has come to rest.
    for (QQuickItem *outer = item->parentItem(); outer; outer = outer->parentItem()) {
        if (!outer->inherits("QQuickFlickable"))
            continue;
        QQuickItem *content = outer->property("contentItem").value<QQuickItem *>();
        if (!content)
            continue;
        // The box is in content coordinates, the same scale as contentY. With contentY 0, a height
        // of 300 and an item from 350 to 400, contentY becomes 100 and the item's lower edge meets
        // the view's; an item above the view is aligned with its top instead.
        const QRectF box = item->mapRectToItem(content, item->boundingRect());
        const qreal top = outer->property("contentY").toReal();
        const qreal height = outer->height();
        if (box.top() < top)
            outer->setProperty("contentY", box.top());
        else if (box.bottom() > top + height)
            outer->setProperty("contentY", std::max(0.0, box.bottom() - height));
        QQuickTest::qWaitForPolish(window);
    }
}

QPointF settledCentre(QQuickWindow *window, QQuickItem *item) {
    reveal(window, item);
    // No item in view has its centre here, so the first pass cannot match and two equal readings
    // are needed. After 50 passes the last reading is used even if the item is still moving.
    QPointF last(-1, -1);
    for (int pass = 0; pass < 50; ++pass) {
        QQuickTest::qWaitForPolish(window);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        if (centre == last)
            return centre;
        last = centre;
        QTest::qWait(10);
    }
    return last;
}

void collectTexts(QQuickItem *item, QStringList &texts) {
    // The recursion stops at an item with zero opacity, so texts under a faded-out parent are left
    // out too, although their own opacity may be 1. The lookup by key does not test opacity.
    if (!item || !item->isVisible() || item->opacity() <= 0)
        return;
    if (item->inherits("QQuickText")) {
        const QString text = item->property("text").toString();
        if (!text.isEmpty())
            texts.append(text);
    }
    for (QQuickItem *child : item->childItems())
        collectTexts(child, texts);
}

} // namespace

UiDriver::UiDriver(Options options) {
    // Warnings of Qt and of our QML fail the test; the offscreen platform's notes on window
    // features it lacks are the only noise allowed.
    if (options.failOnWarnings)
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("^(?!.*(This plugin does not support)).*")));

    m_support = options.supportDirectory.isEmpty() ? m_dataRoot.path() : options.supportDirectory;
    const QString support = m_support;
    // The lambda holds its own copy of the path, so the registered provider does not depend on
    // this object's members.
    PlatformServices::setApplicationSupportDirectoryProvider([support] { return support; });
    if (!options.catalogFixture.isEmpty()) {
        QDir(support).mkpath(QString::fromLatin1(kDataDirectoryName));
        const QString target = catalogFile();
        QFile::copy(testDataDirectory() + QLatin1Char('/') + options.catalogFixture, target);
        // The copy takes over the permissions of its source; a fixture from a read-only source
        // tree would otherwise give the application a catalog it cannot write.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    } else if (!options.catalogBytes.isEmpty()) {
        QDir(support).mkpath(QString::fromLatin1(kDataDirectoryName));
        QFile file(catalogFile());
        if (file.open(QIODevice::WriteOnly))
            file.write(options.catalogBytes);
    }

    m_window = std::make_unique<QQuickView>();
    m_window->resize(options.size);
    if (options.instantMotion)
        Theme::forEngine(m_window->engine())->setMotion(0);
    PlatformServices::setSecureStore(
        options.secureStore ? options.secureStore
                            : std::make_shared<MemorySecureStore>(options.keychainAvailable));
    m_root = startApplication(m_window.get(), options.browserRunner);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        QTest::qFail("the window was never shown", __FILE__, __LINE__);
}

UiDriver::~UiDriver() {
    // The window goes while the directory and the store are still registered, because closing it
    // can still reach them. The temporary folder is a member and is removed after this body, when
    // the loop below has made its entries writable.
    m_window.reset();
    // What the app leaves read-only as the window closes (a finished run's files) must not
    // keep the temporary folder from going.
    QDirIterator entries(m_dataRoot.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner |
                                        QFile::WriteOwner | QFile::ExeOwner);
    }
    PlatformServices::setApplicationSupportDirectoryProvider({});
    PlatformServices::setSecureStore({});
    for (auto undo = m_atEnd.rbegin(); undo != m_atEnd.rend(); ++undo)
        (*undo)();
}

QString UiDriver::catalogFile() const {
    return m_support + QLatin1Char('/') + QLatin1String(kDataDirectoryName) +
           QLatin1Char('/') + QLatin1String(kCatalogFileName);
}

QQuickItem *UiDriver::find(const QString &key) const {
    return findIn(m_window->contentItem(), key);
}

QQuickItem *UiDriver::require(const QString &key, int timeoutMs) const {
    QQuickItem *item = nullptr;
    // The condition keeps the item of its last look, so no second search is needed. After a
    // time-out the failure is recorded and null is returned, which callers have to test for.
    waitUntil([&] { return (item = find(key)) != nullptr; }, timeoutMs);
    if (!item)
        QTest::qFail(qPrintable(QStringLiteral("no visible item \"%1\"").arg(key)), __FILE__,
                     __LINE__);
    return item;
}

bool UiDriver::waitUntil(const std::function<bool()> &condition, int timeoutMs) const {
    return QTest::qWaitFor(condition, timeoutMs);
}

bool UiDriver::waitForGone(const QString &key, int timeoutMs) const {
    return waitUntil([&] { return find(key) == nullptr; }, timeoutMs);
}

void UiDriver::click(const QString &key) {
    clickItem(require(key));
}

QList<QQuickItem *> UiDriver::findAll(const QString &key) const {
    QList<QQuickItem *> found;
    const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (!item || !item->isVisible())
            return;
        if (item->objectName() == key)
            found.append(item);
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    visit(m_window->contentItem());
    return found;
}

QStringList UiDriver::createdKeys() const {
    QStringList keys;
    // Unlike findAll, this visit does not test visibility, so it also goes into closed dialogs and
    // hidden pages.
    const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (!item->objectName().isEmpty())
            keys.append(item->objectName());
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    visit(m_window->contentItem());
    return keys;
}

void UiDriver::clickItem(QQuickItem *item) {
    if (!item)
        return;
    const QPointF centre = settledCentre(m_window.get(), item);
    QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void UiDriver::doubleClick(const QString &key) {
    QQuickItem *item = require(key);
    if (!item)
        return;
    const QPointF centre = settledCentre(m_window.get(), item);
    QTest::mouseDClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void UiDriver::typeText(const QString &key, const QString &text) {
    m_typed.append(text);
    // The click gives the item the focus. The key events go to the window, which hands them to
    // whatever holds the focus, one character at a time.
    click(key);
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, m_window.get(), Qt::Key_unknown, character,
                            Qt::NoModifier);
}

void UiDriver::resize(QSize size) {
    m_window->resize(size);
    // The content item takes the new width when the window's resize event is handled, so the wait
    // lets that happen before the caller looks at the layout.
    waitUntil([&] { return m_window->contentItem()->width() == size.width(); });
}

QString UiDriver::textOf(const QString &key) const {
    QQuickItem *item = find(key);
    if (!item)
        return {};
    // Text items and text inputs answer with their own text, even an empty one. Other items answer
    // with the first non-empty visible text inside them, or an empty string when there is none.
    // There is no waiting here.
    if (item->inherits("QQuickText") || item->inherits("QQuickTextInput"))
        return item->property("text").toString();
    QStringList texts;
    collectTexts(item, texts);
    return texts.value(0);
}

QStringList UiDriver::visibleTexts() const {
    QStringList texts;
    collectTexts(m_window->contentItem(), texts);
    return texts;
}

QImage UiDriver::grab() const {
    return m_window->grabWindow();
}

void UiDriver::atEnd(std::function<void()> undo) {
    m_atEnd.push_back(std::move(undo));
}

} // namespace vantrel::test
