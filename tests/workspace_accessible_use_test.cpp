// What a screen reader user can do in every named state of the window: press and toggle what
// offers it, read and set what fields hold, never hear a password, meet a dialog alone, and be
// told when a dialog opens, where the focus is and what a notice says. Everything is done
// through Qt's accessibility interfaces, in process, and compared with what a mouse click or
// typing does to a fresh copy of the same state.
#include "features/workspace/presentation/screen/runs_controller.h"
#include "features/workspace/presentation/screen/workspace_screen_state.h"
#include "platform/file_dialogs.h"
#include "platform/platform_services.h"

#include "support/render_state_table.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

#include <QAccessible>
#include <QMetaProperty>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace vantrel;
using vantrel::test::RenderState;
using vantrel::test::UiDriver;

namespace {

// Every state of the table, and two more: the language menu open, and a notice showing.
const std::map<QString, RenderState> &useStates() {
    static const std::map<QString, RenderState> states = [] {
        std::map<QString, RenderState> all = test::renderStates();
        const RenderState plain{QSize(1500, 900), QStringLiteral("sample_catalog.json"), {}};
        RenderState menu = plain;
        menu.prepare = [](UiDriver &d) {
            d.click(QStringLiteral("language-menu"));
            d.require(QStringLiteral("locale-option-en"));
        };
        all.emplace(QStringLiteral("language-menu-en"), menu);
        RenderState notice = plain;
        notice.prepare = [](UiDriver &d) {
            d.root().screenState->showMessage(QStringLiteral("Saved for the notice test"));
            d.require(QStringLiteral("transient-notice-text"));
        };
        all.emplace(QStringLiteral("notice-en"), notice);
        return all;
    }();
    return states;
}

// Events raised while a state is brought up, with the name of their node at the time.
struct SeenEvent {
    QAccessible::Event type;
    QPointer<QObject> object;
    QString name;
};
QList<SeenEvent> &seenEvents() {
    static QList<SeenEvent> events;
    return events;
}
QAccessible::UpdateHandler previousHandler = nullptr;
void recordEvent(QAccessibleEvent *event) {
    if (QAccessibleInterface *node = event->accessibleInterface())
        seenEvents().append({event->type(), event->object(), node->text(QAccessible::Name)});
    else
        seenEvents().append({event->type(), event->object(), {}});
    if (previousHandler)
        previousHandler(event);
}

// Every node reachable from the window's root, as a screen reader walks it.
QList<QAccessibleInterface *> reachable(const UiDriver &driver) {
    return test::accessibleTree(driver.window());
}

QQuickItem *itemOf(QAccessibleInterface *node) { return qobject_cast<QQuickItem *>(node->object()); }

bool isInside(const QQuickItem *item, const QQuickItem *ancestor) {
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

// The node a user would pick again in a fresh copy of the state: by its key where it has one,
// else by role and name (with a count for twins).
QString identityOf(QAccessibleInterface *node) {
    const QObject *object = node->object();
    // A key holding an id made from the clock (a new address) names the same row in a fresh
    // copy once the id is left out.
    static const QRegularExpression stamp(QStringLiteral(R"(\d{10,})"));
    if (object && !object->objectName().isEmpty())
        return QString(object->objectName()).replace(stamp, QStringLiteral("<stamp>"));
    const QString type = object ? QString::fromLatin1(object->metaObject()->className())
                                      .section(QLatin1Char('_'), 0, 0)
                                : QString();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(type)
        .arg(int(node->role()))
        .arg(node->text(QAccessible::Name));
}

QAccessibleInterface *findByIdentity(const UiDriver &driver, const QString &identity) {
    for (QAccessibleInterface *node : reachable(driver)) {
        if (identityOf(node) == identity && !node->state().invisible)
            return node;
    }
    return nullptr;
}

// The layer a screen reader must meet alone: an open dialog (the top one), or the launch
// overlay's panel.
QQuickItem *openLayer(const UiDriver &driver) {
    const QList<QQuickItem *> dialogs = driver.findAll(QStringLiteral("workspace-modal"));
    for (auto it = dialogs.crbegin(); it != dialogs.crend(); ++it) {
        // The frame's visual content: its popup's item is two levels up.
        QQuickItem *content = (*it)->parentItem();
        if (content && content->parentItem() && content->parentItem()->inherits("QQuickPopupItem"))
            return content->parentItem();
    }
    if (QQuickItem *panel = driver.find(QStringLiteral("launch-overlay-panel")))
        return panel;
    return nullptr;
}

QQuickItem *noticeLayer(const UiDriver &driver) {
    QQuickItem *text = driver.find(QStringLiteral("transient-notice-text"));
    return text ? text->parentItem() : nullptr;
}

// The first field, in the order of the focus chain, that shows an error.
QQuickItem *firstFieldInError(QQuickItem *layer) {
    QQuickItem *item = layer;
    for (int step = 0; step < 500; ++step) {
        item = item->nextItemInFocusChain(true);
        if (!item || item == layer)
            break;
        if (isInside(item, layer) && item->isVisible() &&
            !item->property("accessibleError").toString().isEmpty())
            return item;
    }
    return nullptr;
}

// An open menu's or popover's item, when one shows: a popup that is neither modal nor a notice
// nor a tooltip.
const QQuickItem *openMenu(const UiDriver &driver) {
    const QQuickItem *overlay = nullptr;
    for (const QQuickItem *child : driver.window()->contentItem()->childItems()) {
        if (child->inherits("QQuickOverlay"))
            overlay = child;
    }
    if (!overlay)
        return nullptr;
    for (const QQuickItem *item : overlay->childItems()) {
        const QObject *popup = item->parent();
        if (!item->inherits("QQuickPopupItem") || !item->isVisible() || !popup ||
            popup->inherits("QQuickToolTip") || popup->property("modal").toBool() ||
            popup->property("accessibleRole").toInt() == QAccessible::AlertMessage)
            continue;
        return item;
    }
    return nullptr;
}

bool hasAction(QAccessibleInterface *node, const QString &action) {
    QAccessibleActionInterface *actions = node->actionInterface();
    return actions && actions->actionNames().contains(action);
}

bool isSecret(QAccessibleInterface *node) {
    const QObject *object = node->object();
    if (node->state().passwordEdit)
        return true;
    return object && object->inherits("QQuickTextInput") &&
           object->property("echoMode").toInt() != 0;
}

void dumpProperties(const QObject *object, const QString &prefix, QStringList &out) {
    const QMetaObject *meta = object->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = property.read(object);
        if (value.metaType().flags() & QMetaType::PointerToQObject)
            continue;
        QString text = value.toString();
        if (text.isEmpty() && value.canConvert<QStringList>())
            text = value.toStringList().join(QLatin1Char('|'));
        out.append(prefix + QLatin1String(property.name()) + QLatin1Char('=') + text);
    }
}

// The texts on screen, but for tooltips: only the mouse, not the action, brings those.
void collectTexts(const QQuickItem *item, QStringList &texts) {
    if (!item || !item->isVisible() || item->opacity() <= 0)
        return;
    if (item->inherits("QQuickPopupItem") && item->parent() &&
        item->parent()->inherits("QQuickToolTip"))
        return;
    if (item->inherits("QQuickText")) {
        const QString text = item->property("text").toString();
        if (!text.isEmpty())
            texts.append(text);
    }
    for (const QQuickItem *child : item->childItems())
        collectTexts(child, texts);
}

// What a user and the app see after an action: the texts on screen, the screen state, and the
// values of every open dialog's view model. Clock readings are left out.
QStringList snapshot(const UiDriver &driver) {
    QStringList out;
    collectTexts(driver.window()->contentItem(), out);
    dumpProperties(driver.root().screenState, QStringLiteral("screen."), out);
    for (QQuickItem *frame : driver.findAll(QStringLiteral("workspace-modal"))) {
        QQmlContext *context = qmlContext(frame);
        QObject *dialog = context ? context->contextObject() : nullptr;
        QObject *draft = dialog ? dialog->property("draft").value<QObject *>() : nullptr;
        if (draft)
            dumpProperties(draft, QStringLiteral("draft."), out);
    }
    // Identifiers made from the clock (a new address's id) differ between two copies too.
    static const QRegularExpression stamp(QStringLiteral(R"(\d{10,})"));
    static const QRegularExpression clock(QStringLiteral(R"(\d{1,2}:\d{2}(:\d{2})?)"));
    static const QRegularExpression elapsed(QStringLiteral(R"(\b\d+ ?(s|sec|min)\b|\d+ ?(秒|分钟))"));
    for (QString &line : out)
        line.replace(stamp, QStringLiteral("<stamp>"))
            .replace(clock, QStringLiteral("<time>")).replace(elapsed, QStringLiteral("<elapsed>"));
    return out;
}

// The action's effects have shown, and notes typed are written: nothing is still being
// saved when the copy ends.
void settle(const UiDriver &driver) {
    QTest::qWait(150);
    WorkspaceScreenState *state = driver.root().screenState;
    driver.waitUntil([&] { return !state->runsController()->notesUnsaved(state->selectedRunId()); });
}

// A file chooser that is never answered: a press that asks for a file changes nothing else.
class CancellingFileDialogs final : public FileDialogs {
public:
    QCoro::Task<std::optional<QString>> chooseFileToOpen(FileDialogRequest) override {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> chooseFileToSave(FileDialogRequest) override {
        co_return std::nullopt;
    }
};

std::unique_ptr<UiDriver> start(const QString &name) {
    PlatformServices::setFileDialogs(std::make_shared<CancellingFileDialogs>());
    seenEvents().clear();
    return test::startInRenderState(useStates().at(name), true, test::Settling::forUse);
}

enum class Use { press, toggle, edit };
const QString kProbeText = QStringLiteral("Probe 42");

// The first state (English) offering each distinct use of a node, found by walking every
// state once.
struct UseRow {
    QString state;
    QString identity;
    Use use;
};
QList<UseRow> discoverUses() {
    QList<UseRow> rows;
    QSet<QString> seen;
    for (const auto &[name, state] : useStates()) {
        if (name.endsWith(QLatin1String("-zh")))
            continue;
        std::unique_ptr<UiDriver> driver = test::startInRenderState(state, false, test::Settling::forUse);
        // With a menu open, a click anywhere else first closes it: only its rows are compared
        // here, the rest in states without it.
        const QQuickItem *menu = openMenu(*driver);
        for (QAccessibleInterface *node : reachable(*driver)) {
            if (node->state().invisible || node->state().disabled)
                continue;
            if (menu && !isInside(itemOf(node), menu))
                continue;
            Use use;
            if (node->editableTextInterface() && !node->state().readOnly && !isSecret(node))
                use = Use::edit;
            else if (hasAction(node, QAccessibleActionInterface::toggleAction()))
                use = Use::toggle;
            else if (hasAction(node, QAccessibleActionInterface::pressAction()))
                use = Use::press;
            else
                continue;
            const QString identity = identityOf(node);
            // The same control in another row of a list (its key differs by a number) is the
            // same use.
            static const QRegularExpression number(QStringLiteral(R"(\d+)"));
            const QString key = QString(identity).remove(number) + QLatin1Char('/') +
                                QString::number(int(use));
            if (seen.contains(key))
                continue;
            seen.insert(key);
            rows.append({name, identity, use});
        }
    }
    return rows;
}

} // namespace

class WorkspaceAccessibleUseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Qt raises events only while a screen reader's bus listens: the launcher gives one.
        QAccessible::setActive(true);
        QTRY_VERIFY(QAccessible::isActive());
        previousHandler = QAccessible::installUpdateHandler(recordEvent);
    }
    void cleanupTestCase() { QAccessible::installUpdateHandler(previousHandler); }

    void everyStateIsReadSafelyAndAnnounced_data() {
        QTest::addColumn<QString>("state");
        for (const auto &entry : useStates())
            QTest::newRow(qPrintable(entry.first)) << entry.first;
    }
    // With a dialog open nothing behind it is reachable; no password is exposed; the dialog was
    // announced by its title and holds the focus; a notice is an alert, announced.
    void everyStateIsReadSafelyAndAnnounced() {
        QFETCH(QString, state);
        std::unique_ptr<UiDriver> driver = start(state);
        const QList<QAccessibleInterface *> nodes = reachable(*driver);
        QVERIFY(nodes.size() > 1);

        if (QQuickItem *layer = openLayer(*driver)) {
            const QQuickItem *notice = noticeLayer(*driver);
            QStringList outside;
            for (QAccessibleInterface *node : nodes) {
                const QQuickItem *item = itemOf(node);
                if (item && !isInside(item, layer) && !(notice && isInside(item, notice)))
                    outside.append(identityOf(node));
            }
            QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1String(", "))));

            QAccessibleInterface *layerNode = QAccessible::queryAccessibleInterface(layer);
            QVERIFY(layerNode);
            QCOMPARE(layerNode->role(), QAccessible::Dialog);
            QVERIFY(!layerNode->text(QAccessible::Name).isEmpty());
            const bool announced = std::any_of(
                seenEvents().cbegin(), seenEvents().cend(), [&](const SeenEvent &event) {
                    return event.type == QAccessible::DialogStart && event.object == layer &&
                           event.name == layerNode->text(QAccessible::Name);
                });
            QVERIFY2(announced, qPrintable(layerNode->text(QAccessible::Name)));
            // The focus is in the layer (for a dialog); the launch overlay holds it on its
            // cover, around the panel.
            const QQuickItem *focus = driver->window()->activeFocusItem();
            QVERIFY(focus);
            QVERIFY2(isInside(focus, layer) || isInside(layer, focus),
                     focus->metaObject()->className());

            // After a refused Save the first field in error has the focus, its error announced.
            if (QQuickItem *field = firstFieldInError(layer)) {
                QCOMPARE(driver->window()->activeFocusItem(), field);
                QAccessibleInterface *fieldNode = QAccessible::queryAccessibleInterface(field);
                QCOMPARE(fieldNode->text(QAccessible::Description),
                         field->property("accessibleError").toString());
                QVERIFY(std::any_of(seenEvents().cbegin(), seenEvents().cend(),
                                    [&](const SeenEvent &event) {
                                        return event.type == QAccessible::Alert &&
                                               event.object == field;
                                    }));
            }
        }

        if (QQuickItem *notice = noticeLayer(*driver)) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(notice);
            QVERIFY(node);
            QCOMPARE(node->role(), QAccessible::AlertMessage);
            const QString text = driver->textOf(QStringLiteral("transient-notice-text"));
            QCOMPARE(node->text(QAccessible::Name), text);
            QVERIFY(std::any_of(seenEvents().cbegin(), seenEvents().cend(),
                                [&](const SeenEvent &event) {
                                    return event.type == QAccessible::Alert &&
                                           event.object == notice && event.name == text;
                                }));
        }

        for (QAccessibleInterface *node : nodes) {
            if (!isSecret(node) || node->state().invisible)
                continue;
            QCOMPARE(node->role(), QAccessible::EditableText);
            QVERIFY(node->state().passwordEdit);
            QVERIFY(!node->text(QAccessible::Name).isEmpty());
            QObject *field = node->object();
            if (field->property("text").toString().isEmpty() && node->editableTextInterface())
                node->editableTextInterface()->insertText(0, QStringLiteral("rev-pass-1"));
            const QString secret = field->property("text").toString();
            QVERIFY2(!secret.isEmpty(), qPrintable(identityOf(node)));
            QAccessibleTextInterface *text = node->textInterface();
            QVERIFY(text);
            for (const QString &exposed :
                 {node->text(QAccessible::Name), node->text(QAccessible::Description),
                  node->text(QAccessible::Value), text->text(0, text->characterCount())})
                QVERIFY2(!exposed.contains(secret), qPrintable(identityOf(node)));
        }

        if (state == QLatin1String("language-menu-en")) {
            QAccessibleInterface *english = findByIdentity(*driver, QStringLiteral("locale-option-en"));
            QAccessibleInterface *chinese = findByIdentity(*driver, QStringLiteral("locale-option-zh"));
            QVERIFY(english && chinese);
            QCOMPARE(english->role(), QAccessible::MenuItem);
            QVERIFY(english->state().checkable && english->state().checked);
            QVERIFY(chinese->state().checkable && !chinese->state().checked);
            QCOMPARE(english->parent()->role(), QAccessible::PopupMenu);
        }
    }

    void everyActionDoesWhatTheMouseOrKeyboardDoes_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("identity");
        QTest::addColumn<int>("use");
        for (const UseRow &row : discoverUses()) {
            static const char *const uses[] = {"press", "toggle", "edit"};
            QTest::addRow("%s: %s %s", qPrintable(row.state), uses[int(row.use)],
                          qPrintable(row.identity))
                << row.state << row.identity << int(row.use);
        }
    }
    // Through assistive technology first, then with the mouse (or the keyboard, for a field),
    // each on a fresh copy of the state: the screen, the screen state and the open dialog's
    // values end the same.
    void everyActionDoesWhatTheMouseOrKeyboardDoes() {
        QFETCH(QString, state);
        QFETCH(QString, identity);
        QFETCH(int, use);

        QStringList throughAccessibility;
        {
            std::unique_ptr<UiDriver> driver = start(state);
            QAccessibleInterface *node = findByIdentity(*driver, identity);
            QVERIFY2(node, qPrintable(identity));
            switch (Use(use)) {
            case Use::press:
                node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                break;
            case Use::toggle:
                node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
                break;
            case Use::edit: {
                QAccessibleTextInterface *text = node->textInterface();
                node->editableTextInterface()->replaceText(0, text->characterCount(), kProbeText);
                QCOMPARE(text->text(0, text->characterCount()), kProbeText);
                break;
            }
            }
            settle(*driver);
            throughAccessibility = snapshot(*driver);
        }

        QStringList byHand;
        {
            std::unique_ptr<UiDriver> driver = start(state);
            QAccessibleInterface *node = findByIdentity(*driver, identity);
            QVERIFY2(node, qPrintable(identity));
            QQuickItem *item = itemOf(node);
            QVERIFY(item);
            // The company name is edited with a double click; its press opens the editor.
            if (identity == QLatin1String("edit-company-button"))
                driver->doubleClick(identity);
            else
                driver->clickItem(item);
            if (Use(use) == Use::edit) {
                QTest::keyClick(driver->window(), Qt::Key_A, Qt::ControlModifier);
                for (const QChar character : kProbeText)
                    QTest::sendKeyEvent(QTest::KeyAction::Click, driver->window(),
                                        Qt::Key_unknown, character, Qt::NoModifier);
            }
            settle(*driver);
            byHand = snapshot(*driver);
        }

        if (throughAccessibility != byHand) {
            QStringList onlyAccessible;
            QStringList onlyHand;
            for (const QString &line : throughAccessibility) {
                if (!byHand.contains(line))
                    onlyAccessible.append(line);
            }
            for (const QString &line : byHand) {
                if (!throughAccessibility.contains(line))
                    onlyHand.append(line);
            }
            QFAIL(qPrintable(QStringLiteral("accessibility only: %1\nby hand only: %2")
                                 .arg(onlyAccessible.join(QLatin1String(" | ")),
                                      onlyHand.join(QLatin1String(" | ")))));
        }
    }
};

QTEST_MAIN(WorkspaceAccessibleUseTest)
#include "workspace_accessible_use_test.moc"
