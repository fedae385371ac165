#pragma once

#include <QColor>
#include <QQuickPaintedItem>

namespace vantrel {

// A line icon drawn from a fixed set of shapes on a 24×24 grid, in one colour.
class Icon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit Icon(QQuickItem *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;
    // Draws the named icon centred in the box (a square of its shorter side) with the painter,
    // for pictures made outside an item; the painter's state is left changed.
    static void draw(QPainter *painter, const QString &name, const QColor &color,
                     const QRectF &box);

signals:
    void nameChanged();
    void colorChanged();

private:
    QString m_name;
    QColor m_color = QColor(0x69, 0x72, 0x7E);
};

} // namespace vantrel
