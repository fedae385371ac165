#include "kit/accessibility/kit_accessibility.h"

#include "kit/accessibility/accessible_modal.h"
#include "kit/l10n/app_localizations.h"
#include "kit/l10n/l10n_scope.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QtQml/qqml.h>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace vantrel::accessibility {

QObject *attachedOf(const QObject *item) {
    if (!item)
        return nullptr;
    // An item may hold more than one object of the attached type (Qt Quick's controls make one
    // of their own); the one QML's `Accessible.…` settings and handlers went to is the engine's.
    for (QObject *child : item->children()) {
        if (!child->inherits("QQuickAccessibleAttached"))
            continue;
        auto *target = const_cast<QObject *>(item);
        const QQmlAttachedPropertiesFunc attach =
            qmlAttachedPropertiesFunction(target, child->metaObject());
        QObject *engines = qmlAttachedPropertiesObject(target, attach, false);
        return engines ? engines : child;
    }
    return nullptr;
}

bool isExposed(const QQuickItem *item) {
    const QObject *attached = attachedOf(item);
    return attached && !attached->property("ignored").toBool();
}

bool isTextField(const QObject *object) {
    if (!object || !(object->inherits("QQuickTextInput") || object->inherits("QQuickTextEdit")))
        return false;
    const QObject *attached = attachedOf(object);
    return attached && attached->property("role").toInt() == QAccessible::EditableText;
}

namespace {

// The children assistive technology meets under the item: each exposed child, and the exposed
// descendants of a child that is not, in stacking order as Qt Quick gives them.
void collectExposedChildren(QQuickItem *item, QList<QQuickItem *> &out) {
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    for (QQuickItem *child : children) {
        if (isExposed(child))
            out.append(child);
        else
            collectExposedChildren(child, out);
    }
}

// The nearest exposed ancestor's interface, or the window's when there is none below it.
QAccessibleInterface *exposedParentOf(const QQuickItem *item) {
    QQuickWindow *window = item->window();
    for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (window && parent == window->contentItem())
            break;
        if (isExposed(parent)) {
            if (QAccessibleInterface *node = QAccessible::queryAccessibleInterface(parent))
                return node;
        }
    }
    return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
}

QRect globalRect(const QQuickItem *item, const QRectF &local) {
    const QQuickWindow *window = item->window();
    if (!window)
        return {};
    const QRectF scene = item->mapRectToScene(local);
    return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

// A text field of the kit. Its name and description come from the `Accessible` attached object
// (its label and its error) or the field's `accessibleLabel`; whether it is required, and the error that makes it invalid, from
// the field's own `accessibleRequired` and `accessibleError` properties when it has them (Qt
// 6.4 has no state for either: they go into the description).
class TextFieldAccessible : public QAccessibleObject,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface,
                            public QAccessibleActionInterface {
public:
    explicit TextFieldAccessible(QQuickItem *item)
        : QAccessibleObject(item) {}

    QQuickItem *field() const { return static_cast<QQuickItem *>(object()); }

    void *interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface *>(this);
        default:
            return nullptr;
        }
    }

    QWindow *window() const override { return field()->window(); }
    QAccessibleInterface *parent() const override { return exposedParentOf(field()); }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QRect rect() const override {
        return globalRect(field(), QRectF(0, 0, field()->width(), field()->height()));
    }
    // A text item given another role (a read-only text shown as such) keeps it.
    QAccessible::Role role() const override {
        const QObject *attached = attachedOf(field());
        const int given = attached ? attached->property("role").toInt() : 0;
        return given == QAccessible::NoRole ? QAccessible::EditableText : QAccessible::Role(given);
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        const QQuickItem *item = field();
        state.focusable = item->isEnabled();
        state.focused = item->hasActiveFocus();
        state.disabled = !item->isEnabled();
        state.invisible = !item->isVisible();
        state.readOnly = readOnly();
        state.editable = !state.readOnly;
        state.multiLine = item->inherits("QQuickTextEdit");
        state.passwordEdit = isPassword();
        state.selectableText = !isPassword();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        const QObject *attached = attachedOf(field());
        switch (kind) {
        case QAccessible::Name: {
            // Qt Quick masks the attached name of a password field; the kit's field gives its
            // label as it is.
            if (const QVariant label = field()->property("accessibleLabel"); label.isValid())
                return label.toString();
            return attached ? attached->property("name").toString() : QString();
        }
        case QAccessible::Description: {
            if (const QString shown = error(); !shown.isEmpty())
                return shown;
            if (required())
                return requiredText();
            return attached ? attached->property("description").toString() : QString();
        }
        case QAccessible::Value:
            return isPassword() ? QString() : content();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text kind, const QString &text) override {
        if (kind == QAccessible::Value)
            replaceText(0, characterCount(), text);
    }

    // Text: what the field shows, bullets for a password.
    QString content() const {
        const int length = field()->property("length").toInt();
        // One bullet per character, whether the field shows it or not.
        if (isPassword())
            return QString(length, QChar(0x2022));
        QString text;
        QMetaObject::invokeMethod(field(), "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                                  Q_ARG(int, length));
        return text;
    }
    QString text(int start, int end) const override { return content().mid(start, end - start); }
    int characterCount() const override { return int(content().size()); }
    int cursorPosition() const override { return field()->property("cursorPosition").toInt(); }
    void setCursorPosition(int position) override {
        field()->setProperty("cursorPosition", std::clamp(position, 0, characterCount()));
    }
    int selectionCount() const override {
        return selectionStart() == selectionEnd() ? 0 : 1;
    }
    void selection(int index, int *start, int *end) const override {
        *start = *end = 0;
        if (index == 0 && selectionCount() == 1) {
            *start = selectionStart();
            *end = selectionEnd();
        }
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { QMetaObject::invokeMethod(field(), "deselect"); }
    void setSelection(int, int start, int end) override {
        const int count = characterCount();
        QMetaObject::invokeMethod(field(), "select", Q_ARG(int, std::clamp(start, 0, count)),
                                  Q_ARG(int, std::clamp(end, 0, count)));
    }
    QRect characterRect(int offset) const override {
        QRectF local;
        QMetaObject::invokeMethod(field(), "positionToRectangle", Q_RETURN_ARG(QRectF, local),
                                  Q_ARG(int, offset));
        QRectF next;
        QMetaObject::invokeMethod(field(), "positionToRectangle", Q_RETURN_ARG(QRectF, next),
                                  Q_ARG(int, offset + 1));
        if (next.top() == local.top() && next.left() > local.left())
            local.setWidth(next.left() - local.left());
        return globalRect(field(), local);
    }
    int offsetAtPoint(const QPoint &point) const override {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point))
                return offset;
        }
        return -1;
    }
    void scrollToSubstring(int start, int) override { setCursorPosition(start); }
    QString attributes(int offset, int *start, int *end) const override {
        *start = 0;
        *end = characterCount();
        Q_UNUSED(offset);
        return {};
    }

    // Editing: as if typed, so that whoever listens for the user's edits hears it.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override {
        QQuickItem *item = field();
        if (readOnly() || !item->isEnabled())
            return;
        // Typing happens where the focus is: a field edited from outside takes it first, so
        // that it reports the edit as its own typing would.
        if (!item->hasActiveFocus())
            item->forceActiveFocus(Qt::OtherFocusReason);
        const int length = item->property("length").toInt();
        start = std::clamp(start, 0, length);
        end = std::clamp(end, start, length);
        if (end > start)
            QMetaObject::invokeMethod(item, "remove", Q_ARG(int, start), Q_ARG(int, end));
        if (!text.isEmpty())
            QMetaObject::invokeMethod(item, "insert", Q_ARG(int, start), Q_ARG(QString, text));
        // A single-line field tells its listeners of an edit by the user only when the user
        // typed; a multi-line one reports every change, and its owner listens while focused.
        if (item->inherits("QQuickTextInput"))
            QMetaObject::invokeMethod(item, "textEdited");
    }

    QStringList actionNames() const override { return {setFocusAction()}; }
    void doAction(const QString &action) override {
        if (action == setFocusAction())
            field()->forceActiveFocus(Qt::OtherFocusReason);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    bool isPassword() const {
        const QObject *attached = attachedOf(field());
        // QQuickTextInput::EchoMode: anything but Normal hides what is typed.
        const QVariant echo = field()->property("echoMode");
        return (echo.isValid() && echo.toInt() != 0) ||
               (attached && attached->property("passwordEdit").toBool());
    }
    bool readOnly() const { return field()->property("readOnly").toBool(); }
    int selectionStart() const { return field()->property("selectionStart").toInt(); }
    int selectionEnd() const { return field()->property("selectionEnd").toInt(); }
    bool required() const { return field()->property("accessibleRequired").toBool(); }
    QString error() const { return field()->property("accessibleError").toString(); }
    QString requiredText() const {
        QQmlEngine *engine = qmlEngine(field());
        return L10n::localizationsOf(engine ? L10n::forEngine(engine) : nullptr)
            .translate("KitAccessibility", "Required");
    }
};

// A node whose children are exposed items (a control's, or the window's): the answers about
// children, from the list the node gives.
class ExposedItemsNode : public QAccessibleObject {
public:
    using QAccessibleObject::QAccessibleObject;

    virtual QList<QQuickItem *> exposedChildren() const = 0;

    int childCount() const override { return int(exposedChildren().size()); }
    QAccessibleInterface *child(int index) const override {
        const QList<QQuickItem *> children = exposedChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface *node) const override {
        return node ? int(exposedChildren().indexOf(qobject_cast<QQuickItem *>(node->object())))
                    : -1;
    }
    // The topmost child whose area holds the point.
    QAccessibleInterface *childAt(int x, int y) const override {
        const QList<QQuickItem *> children = exposedChildren();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(*it);
            if (node && node->rect().contains(x, y))
                return node;
        }
        return nullptr;
    }
};

// A button of any look (an AbstractButton), or a popup's own item. Named, described, given its
// role and stated by its `Accessible` attached object, as Qt Quick does, and in addition
// disabled while it is: a control that looks disabled reads as disabled. A popup takes the role
// its popup declares (a menu, an alert), where Qt Quick keeps the dialog role for every popup.
// A button's press (and, when checkable, toggle) is the attached object's action, which the
// kit's buttons take as a click.
class ControlAccessible : public ExposedItemsNode, public QAccessibleActionInterface {
public:
    ControlAccessible(QQuickItem *item, bool isButton)
        : ExposedItemsNode(item),
          m_isButton(isButton) {}

    QQuickItem *button() const { return static_cast<QQuickItem *>(object()); }
    QObject *attached() const { return attachedOf(button()); }

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface && m_isButton)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QWindow *window() const override { return button()->window(); }
    QAccessibleInterface *parent() const override { return exposedParentOf(button()); }
    QList<QQuickItem *> exposedChildren() const override {
        QList<QQuickItem *> children;
        collectExposedChildren(button(), children);
        return children;
    }
    QRect rect() const override {
        return globalRect(button(), QRectF(0, 0, button()->width(), button()->height()));
    }
    QAccessible::Role role() const override {
        // Declared by the button, or by the popup that owns the item: Qt Quick resets the
        // attached role of a control when assistive technology starts listening late.
        const QObject *declarer = m_isButton ? button() : button()->parent();
        if (const QVariant declared = declarer ? declarer->property("accessibleRole") : QVariant();
            declared.isValid())
            return QAccessible::Role(declared.toInt());
        const QObject *properties = attached();
        const int given = properties ? properties->property("role").toInt() : 0;
        if (given != QAccessible::NoRole)
            return QAccessible::Role(given);
        return m_isButton ? QAccessible::Button : QAccessible::Dialog;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        const QQuickItem *item = button();
        if (const QObject *properties = attached()) {
            // Declared by the button where it differs from its own checked state (a menu row
            // marking the current choice): Qt Quick writes the button's state over the attached
            // one when assistive technology starts listening.
            const auto declared = [item](const char *name, const QVariant &otherwise) {
                const QVariant value = item->property(name);
                return (value.isValid() ? value : otherwise).toBool();
            };
            state.checkable = declared("accessibleCheckable", properties->property("checkable"));
            state.checked = declared("accessibleChecked", properties->property("checked"));
            state.checkStateMixed = properties->property("checkStateMixed").toBool();
            state.pressed = properties->property("pressed").toBool();
            state.selected = properties->property("selected").toBool();
            state.selectable = properties->property("selectable").toBool();
            state.defaultButton = properties->property("defaultButton").toBool();
        }
        const QWindow *window = item->window();
        state.invisible = !window || !window->isVisible() || !item->isVisible() ||
                          qFuzzyIsNull(item->opacity());
        state.disabled = !item->isEnabled();
        state.focusable = item->activeFocusOnTab() && item->isEnabled();
        state.focused = item->hasActiveFocus();
        state.hasPopup = role() == QAccessible::ButtonMenu || role() == QAccessible::ComboBox;
        return state;
    }
    QString text(QAccessible::Text kind) const override {
        const QObject *properties = attached();
        if (!properties)
            return {};
        switch (kind) {
        case QAccessible::Name:
            return properties->property("name").toString();
        case QAccessible::Description:
            return properties->property("description").toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QStringList actionNames() const override {
        if (!button()->isEnabled())
            return {};
        QStringList names{pressAction()};
        // Toggled only where the button itself changes state: a card or a menu row marking the
        // current choice is pressed.
        if (button()->property("checkable").toBool())
            names.append(toggleAction());
        names.append(setFocusAction());
        return names;
    }
    void doAction(const QString &action) override {
        QQuickItem *item = button();
        if (!item->isEnabled())
            return;
        if (action == setFocusAction()) {
            item->forceActiveFocus(Qt::OtherFocusReason);
            return;
        }
        QObject *properties = attached();
        if (!properties)
            return;
        if (action == pressAction())
            QMetaObject::invokeMethod(properties, "pressAction");
        else if (action == toggleAction())
            QMetaObject::invokeMethod(properties, "toggleAction");
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    bool m_isButton;
};

// The window: its exposed items, or, while a modal layer is active, that layer and what is
// stacked above it (a notice) and nothing else.
class WindowAccessible : public ExposedItemsNode {
public:
    explicit WindowAccessible(QQuickWindow *window)
        : ExposedItemsNode(window) {}

    QQuickWindow *quickWindow() const { return static_cast<QQuickWindow *>(object()); }

    QList<QQuickItem *> exposedChildren() const override {
        QList<QQuickItem *> all;
        QQuickItem *content = quickWindow()->contentItem();
        if (!content)
            return all;
        collectExposedChildren(content, all);
        QQuickItem *modal = AccessibleModal::topItem(quickWindow());
        if (!modal)
            return all;
        // The layer's own item, or its exposed items when the item itself is not exposed, and
        // whatever is stacked above the layer among its siblings.
        const QQuickItem *layerParent = modal->parentItem();
        QList<QQuickItem *> shown;
        for (QQuickItem *item : all) {
            const QQuickItem *top = item;
            while (top->parentItem() && top->parentItem() != layerParent)
                top = top->parentItem();
            if (top == modal || (top->parentItem() == layerParent && top->z() > modal->z()))
                shown.append(item);
        }
        return shown;
    }

    QWindow *window() const override { return quickWindow(); }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(qApp);
    }
    QAccessibleInterface *focusChild() const override {
        for (QQuickItem *item = quickWindow()->activeFocusItem(); item;
             item = item->parentItem()) {
            if (item == quickWindow()->contentItem())
                break;
            if (isExposed(item)) {
                if (QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item))
                    return node;
            }
        }
        return nullptr;
    }
    QRect rect() const override {
        const QQuickWindow *window = quickWindow();
        return QRect(window->x(), window->y(), window->width(), window->height());
    }
    QAccessible::Role role() const override { return QAccessible::Window; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.active = quickWindow()->isActive();
        state.focused = state.active;
        state.invisible = !quickWindow()->isVisible();
        return state;
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return quickWindow()->title();
        return {};
    }
};

QAccessibleInterface *kitAccessibleFactory(const QString &className, QObject *object) {
    // Asked once per class of the object's ancestry, most derived first: answer for that one.
    if (!object || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto *window = qobject_cast<QQuickWindow *>(object))
        return new WindowAccessible(window);
    // Decided by class alone: the interface may be asked for while the item is being made,
    // before its attached properties are set, and is kept from then on.
    if (object->inherits("QQuickTextInput") || object->inherits("QQuickTextEdit"))
        return new TextFieldAccessible(static_cast<QQuickItem *>(object));
    if (object->inherits("QQuickAbstractButton"))
        return new ControlAccessible(static_cast<QQuickItem *>(object), true);
    if (object->inherits("QQuickPopupItem"))
        return new ControlAccessible(static_cast<QQuickItem *>(object), false);
    return nullptr;
}

// Before any window exists: an interface, once made for an object, is kept for its lifetime.
void installKitAccessibility() { QAccessible::installFactory(kitAccessibleFactory); }
Q_COREAPP_STARTUP_FUNCTION(installKitAccessibility)

} // namespace

} // namespace vantrel::accessibility
