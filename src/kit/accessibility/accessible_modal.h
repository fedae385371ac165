#pragma once

// What assistive technology meets of a modal layer (a dialog, the launch overlay): while one is
// active, the window exposes nothing under it, it is announced by its title, the focus goes to
// its first field (or its default button) and, when it ends, back to where it was.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace vantrel {

class AccessibleModal : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The layer's own item, the node assistive technology meets (a popup's item, say).
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // Where the focus goes when the layer has no field to type in: its default button.
    Q_PROPERTY(QQuickItem *defaultFocus READ defaultFocus WRITE setDefaultFocus NOTIFY
                   defaultFocusChanged)

public:
    explicit AccessibleModal(QObject *parent = nullptr);
    ~AccessibleModal() override;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    bool active() const { return m_active; }
    void setActive(bool active);
    QQuickItem *defaultFocus() const { return m_defaultFocus; }
    void setDefaultFocus(QQuickItem *item);

    // The item that has the focus now is the one to take it back when the layer ends. For a
    // layer whose item takes the focus before the layer becomes active (a popup as it opens);
    // otherwise the item with the focus when the layer begins is the one.
    Q_INVOKABLE void rememberOpener();

    // After a refused action: the first field showing an error takes the focus and its error
    // is announced. False when no field shows one.
    Q_INVOKABLE bool focusFirstError();
    // The same once the action under way has had its say, while the layer is still active.
    Q_INVOKABLE void focusFirstErrorLater();

    // The item of the layer on top in the window, or nullptr when none is active there.
    static QQuickItem *topItem(const QQuickWindow *window);

signals:
    void itemChanged();
    void activeChanged();
    void defaultFocusChanged();

private:
    void begin();
    void end();
    QList<QQuickItem *> focusChain() const;

    QPointer<QQuickItem> m_item;
    QPointer<QQuickItem> m_defaultFocus;
    QPointer<QQuickItem> m_opener;
    bool m_openerRemembered = false;
    bool m_active = false;
    bool m_begun = false;
};

// Announces a notice: its item (role alert, named by its text) raises an alert event.
class AccessibleAnnouncer : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;
    Q_INVOKABLE void announce(QQuickItem *item);
};

} // namespace vantrel
