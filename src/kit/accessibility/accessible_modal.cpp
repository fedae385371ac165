#include "kit/accessibility/accessible_modal.h"

#include "kit/accessibility/kit_accessibility.h"

#include <QAccessible>
#include <QQuickWindow>

namespace vantrel {

namespace {

// Active layers, the latest on top.
QList<AccessibleModal *> &activeLayers() {
    static QList<AccessibleModal *> layers;
    return layers;
}

bool isInside(const QQuickItem *item, const QQuickItem *ancestor) {
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

bool canTakeFocus(const QQuickItem *item) {
    return item && item->isVisible() && item->isEnabled();
}

void announce(QObject *object) {
    if (!object)
        return;
    QAccessibleEvent event(object, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace

AccessibleModal::AccessibleModal(QObject *parent)
    : QObject(parent) {}

AccessibleModal::~AccessibleModal() {
    // A layer that goes while active (its view removed) ends as if closed.
    if (m_active)
        end();
}

void AccessibleModal::setItem(QQuickItem *item) {
    if (m_item == item)
        return;
    const bool wasActive = m_active;
    setActive(false);
    m_item = item;
    emit itemChanged();
    setActive(wasActive);
}

void AccessibleModal::setDefaultFocus(QQuickItem *item) {
    if (m_defaultFocus == item)
        return;
    m_defaultFocus = item;
    emit defaultFocusChanged();
}

void AccessibleModal::setActive(bool active) {
    if (m_active == active)
        return;
    m_active = active;
    if (active)
        begin();
    else
        end();
    emit activeChanged();
}

void AccessibleModal::rememberOpener() {
    const QQuickWindow *window = m_item ? m_item->window() : nullptr;
    m_opener = window ? window->activeFocusItem() : nullptr;
    m_openerRemembered = true;
}

void AccessibleModal::begin() {
    if (!m_item)
        return;
    m_begun = true;
    QQuickWindow *window = m_item->window();
    if (!m_openerRemembered)
        m_opener = window ? window->activeFocusItem() : nullptr;
    m_openerRemembered = false;
    if (m_opener && isInside(m_opener, m_item))
        m_opener = nullptr;
    activeLayers().removeAll(this);
    activeLayers().append(this);

    // The first field to type in, or else the default button, or else the first control.
    const QList<QQuickItem *> chain = focusChain();
    QQuickItem *target = nullptr;
    for (QQuickItem *item : chain) {
        if (accessibility::isTextField(item) && !item->property("readOnly").toBool()) {
            target = item;
            break;
        }
    }
    if (!target && canTakeFocus(m_defaultFocus))
        target = m_defaultFocus;
    if (!target && !chain.isEmpty())
        target = chain.first();
    if (target)
        target->forceActiveFocus(Qt::PopupFocusReason);

    QAccessibleEvent event(m_item.data(), QAccessible::DialogStart);
    QAccessible::updateAccessibility(&event);
}

void AccessibleModal::end() {
    activeLayers().removeAll(this);
    if (!m_begun)
        return;
    m_begun = false;
    if (m_item) {
        QAccessibleEvent event(m_item.data(), QAccessible::DialogEnd);
        QAccessible::updateAccessibility(&event);
    }
    // Back to the control that opened the layer, when it is still there to take it.
    if (canTakeFocus(m_opener))
        m_opener->forceActiveFocus(Qt::PopupFocusReason);
    m_opener = nullptr;
}

QList<QQuickItem *> AccessibleModal::focusChain() const {
    QList<QQuickItem *> chain;
    if (!m_item)
        return chain;
    QQuickItem *item = m_item;
    // The chain is a ring; a layer's part of it is followed until it leaves the layer.
    for (int step = 0; step < 500; ++step) {
        item = item->nextItemInFocusChain(true);
        if (!item || item == m_item || chain.contains(item))
            break;
        if (!isInside(item, m_item))
            continue;
        if (canTakeFocus(item))
            chain.append(item);
    }
    return chain;
}

bool AccessibleModal::focusFirstError() {
    for (QQuickItem *item : focusChain()) {
        if (item->property("accessibleError").toString().isEmpty())
            continue;
        item->forceActiveFocus(Qt::OtherFocusReason);
        announce(item);
        return true;
    }
    return false;
}

void AccessibleModal::focusFirstErrorLater() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_active)
                focusFirstError();
        },
        Qt::QueuedConnection);
}

QQuickItem *AccessibleModal::topItem(const QQuickWindow *window) {
    const QList<AccessibleModal *> &layers = activeLayers();
    for (auto it = layers.crbegin(); it != layers.crend(); ++it) {
        QQuickItem *item = (*it)->m_item;
        if (item && item->window() == window && item->isVisible())
            return item;
    }
    return nullptr;
}

void AccessibleAnnouncer::announce(QQuickItem *item) { vantrel::announce(item); }

} // namespace vantrel
