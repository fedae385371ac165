/*
 * Paints line icons from vector strokes written in code, picked by a name and drawn in one given
 * colour apart from a few white details. A new name or colour is stored, signalled and followed by
 * a repaint request, and the repaint hands the item's state and size to draw(). That method reads
 * nothing from the item, so its result depends on its arguments and the painter's existing state
 * alone. It first maps a 24 by 24 grid onto the largest centred square of the box, and the glyphs
 * are then written in grid units.
 */
#include "icon_item.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <initializer_list>
#include <iterator>

namespace vantrel {

namespace {

// Straight segments through the points in the icon's pen; a polygon also closes back to the
// first point and is filled with the painter's brush.
void drawPolyline(QPainter *painter, std::initializer_list<QPointF> points) {
    // An open line is not filled even when a brush is set, so a glyph may call this after
    // switching to a solid brush.
    painter->drawPolyline(std::data(points), int(points.size()));
}
void drawPolygon(QPainter *painter, std::initializer_list<QPointF> points) {
    // With no brush, the state draw() starts each glyph in, only the outline shows.
    painter->drawPolygon(std::data(points), int(points.size()));
}

} // namespace

Icon::Icon(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // Used when nothing else sizes the item. At 20 the grid scale is 20/24, so the 1.8 pen comes
    // out 1.5 wide.
    setImplicitSize(20, 20);
}

void Icon::setName(const QString &name) {
    // Setting the same name again neither signals nor repaints, which also stops bindings that
    // feed each other from looping.
    if (m_name == name)
        return;
    // Stored before the signal, so that a handler reading the name back gets the new one.
    m_name = name;
    emit nameChanged();
    // The item keeps showing what it painted last until a repaint is requested.
    update();
}

void Icon::setColor(const QColor &color) {
    // QColor also compares the colour model, so one shade given as RGB and as HSV counts as a
    // change; that costs one extra signal and repaint.
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void Icon::paint(QPainter *painter) {
    // The box is in the item's own coordinates, hence the origin at 0, 0 wherever the item sits in
    // its parent.
    draw(painter, m_name, m_color, QRectF(0, 0, width(), height()));
}

// The transform, pen, brush and antialiasing hint stay as the glyph left them: a caller that goes
// on painting with the same painter has to save and restore it around this call.
void Icon::draw(QPainter *painter, const QString &name, const QColor &color, const QRectF &box) {
    const qreal side = std::min(box.width(), box.height());
    // An item not laid out yet has no area; leaving here also avoids scaling by zero.
    if (side <= 0)
        return;
    // The antialiasing set on an Icon does not reach a painter that comes from elsewhere.
    painter->setRenderHint(QPainter::Antialiasing);
    // Translating before scaling keeps the offset in the box's units. A 40 by 20 box gives a side
    // of 20 and an offset of 10, 0, so the grid's centre 12, 12 lands on 20, 10, the centre of the
    // box.
    painter->translate(box.x() + (box.width() - side) / 2, box.y() + (box.height() - side) / 2);
    painter->scale(side / 24.0, side / 24.0);
    // The width is in grid units and grows with the icon: 1.8 at a side of 24, 3.6 at 48. Round
    // caps reach 0.9 past each end, so strokes need that margin inside the grid.
    QPen pen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter->setPen(pen);
    // Clears any brush the painter came with; glyphs with solid parts set their own after drawing
    // their outlines.
    painter->setBrush(Qt::NoBrush);
    const QString &n = name;

    // Names match exactly, case included. One that fits no branch paints nothing and reports
    // nothing.
    if (n == QLatin1String("templates")) { // stacked layers
        drawPolygon(painter, {{12, 3.5}, {21, 8}, {12, 12.5}, {3, 8}});
        drawPolyline(painter, {{3, 12}, {12, 16.5}, {21, 12}});
        drawPolyline(painter, {{3, 16}, {12, 20.5}, {21, 16}});
    } else if (n == QLatin1String("accounts")) { // two people
        painter->drawEllipse(QPointF(9, 8), 3.5, 3.5);
        QPainterPath body;
        body.moveTo(2.5, 20);
        body.cubicTo(2.5, 15, 6, 13.5, 9, 13.5);
        body.cubicTo(12, 13.5, 15.5, 15, 15.5, 20);
        painter->drawPath(body);
        // Arc angles are in sixteenths of a degree, counted counter-clockwise from three o'clock.
        // This one starts at the top and runs 200 degrees clockwise, leaving the side towards the
        // front head open.
        painter->drawArc(QRectF(13.5, 4.5, 7, 7), 90 * 16, -200 * 16);
        // Hides the outer side, the length of the square, which is no longer needed once the scale
        // is set.
        QPainterPath side;
        side.moveTo(17.5, 13.8);
        side.cubicTo(20, 14.3, 21.5, 16, 21.5, 20);
        painter->drawPath(side);
    } else if (n == QLatin1String("runs")) { // play in a window
        painter->drawRoundedRect(QRectF(3, 4, 18, 16), 2.5, 2.5);
        // Set only after the frame is drawn, or the whole window would be filled.
        painter->setBrush(color);
        drawPolygon(painter, {{10, 8.5}, {15.5, 12}, {10, 15.5}});
    } else if (n == QLatin1String("backup")) { // database cylinder
        painter->drawEllipse(QRectF(4.5, 3, 15, 5));
        painter->drawLine(QPointF(4.5, 5.5), QPointF(4.5, 18.5));
        painter->drawLine(QPointF(19.5, 5.5), QPointF(19.5, 18.5));
        // From nine o'clock through the bottom to three o'clock: only the front half of the rim
        // shows.
        painter->drawArc(QRectF(4.5, 9.5, 15, 5), 180 * 16, 180 * 16);
        // The box is centred on 18.5, where the two side lines end, so the base joins them.
        painter->drawArc(QRectF(4.5, 16, 15, 5), 180 * 16, 180 * 16);
    } else if (n == QLatin1String("language")) { // globe
        painter->drawEllipse(QPointF(12, 12), 9, 9);
        painter->drawEllipse(QPointF(12, 12), 4, 9);
        painter->drawLine(QPointF(3, 12), QPointF(21, 12));
    } else if (n == QLatin1String("info")) {
        painter->drawEllipse(QPointF(12, 12), 9, 9);
        painter->drawLine(QPointF(12, 11), QPointF(12, 16.5));
        painter->setBrush(color);
        // The pen adds 0.9 around the 0.5 radius, so the dot seen has a radius of 1.4.
        painter->drawEllipse(QPointF(12, 7.6), 0.5, 0.5);
    } else if (n == QLatin1String("folder")) {
        QPainterPath folder;
        folder.moveTo(3, 6.5);
        // The control point sits on the square corner 3, 5, which rounds it; the other corners
        // work the same way.
        folder.quadTo(3, 5, 4.5, 5);
        folder.lineTo(9.5, 5);
        folder.lineTo(11.5, 7.5);
        folder.lineTo(19.5, 7.5);
        folder.quadTo(21, 7.5, 21, 9);
        folder.lineTo(21, 17.5);
        folder.quadTo(21, 19, 19.5, 19);
        folder.lineTo(4.5, 19);
        folder.quadTo(3, 19, 3, 17.5);
        // Draws the left edge, from 3, 17.5 back up to the start.
        folder.closeSubpath();
        painter->drawPath(folder);
    } else if (n == QLatin1String("file")) { // a page with a folded corner
        drawPolygon(painter, {{5.5, 3.5}, {14.5, 3.5}, {18.5, 7.5}, {18.5, 20.5}, {5.5, 20.5}});
        drawPolyline(painter, {{14.5, 3.5}, {14.5, 7.5}, {18.5, 7.5}});
    } else if (n == QLatin1String("arrow-up")) { // to the parent folder
        painter->drawLine(QPointF(12, 19), QPointF(12, 5.5));
        drawPolyline(painter, {{6.5, 11}, {12, 5.5}, {17.5, 11}});
    } else if (n == QLatin1String("search")) {
        painter->drawEllipse(QPointF(10.5, 10.5), 6, 6);
        // Starts just outside the lens, whose rim crosses the diagonal at about 14.7.
        painter->drawLine(QPointF(15, 15), QPointF(20, 20));
    } else if (n == QLatin1String("chevron-down")) {
        drawPolyline(painter, {{7, 10}, {12, 15}, {17, 10}});
    } else if (n == QLatin1String("check")) {
        drawPolyline(painter, {{5, 12.5}, {10, 17}, {19, 7.5}});
    } else if (n == QLatin1String("close")) {
        painter->drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
        painter->drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
    } else if (n == QLatin1String("plus")) {
        painter->drawLine(QPointF(12, 5), QPointF(12, 19));
        painter->drawLine(QPointF(5, 12), QPointF(19, 12));
    } else if (n == QLatin1String("lock")) {
        painter->drawRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
        // The upper half of an ellipse centred on y 10; the two short lines below carry its ends
        // down to the body at 10.5.
        painter->drawArc(QRectF(8, 4, 8, 12), 0, 180 * 16);
        painter->drawLine(QPointF(8, 10), QPointF(8, 10.5));
        painter->drawLine(QPointF(16, 10), QPointF(16, 10.5));
    } else if (n == QLatin1String("shield")) {
        QPainterPath shield;
        shield.moveTo(12, 3);
        shield.lineTo(19.5, 6);
        shield.lineTo(19.5, 11.5);
        shield.cubicTo(19.5, 16, 16.5, 19.5, 12, 21);
        shield.cubicTo(7.5, 19.5, 4.5, 16, 4.5, 11.5);
        shield.lineTo(4.5, 6);
        shield.closeSubpath();
        painter->drawPath(shield);
        drawPolyline(painter, {{8.5, 12}, {11, 14.5}, {15.5, 9.5}});
    } else if (n == QLatin1String("sparkle")) {
        QPainterPath star;
        star.moveTo(12, 3);
        // Control points close to the centre pull the four sides inwards, which makes the points
        // sharp.
        star.quadTo(13, 11, 21, 12);
        star.quadTo(13, 13, 12, 21);
        star.quadTo(11, 13, 3, 12);
        star.quadTo(11, 11, 12, 3);
        painter->drawPath(star);
    } else if (n == QLatin1String("settings")) { // sliders
        painter->drawLine(QPointF(4, 7), QPointF(20, 7));
        painter->drawLine(QPointF(4, 17), QPointF(20, 17));
        // The white fill covers the track under each knob, so the tracks have to be drawn first.
        painter->setBrush(Qt::white);
        painter->drawEllipse(QPointF(9, 7), 2.3, 2.3);
        painter->drawEllipse(QPointF(15, 17), 2.3, 2.3);
    } else if (n == QLatin1String("warning")) {
        drawPolygon(painter, {{12, 3.5}, {21, 19.5}, {3, 19.5}});
        painter->drawLine(QPointF(12, 9.5), QPointF(12, 14));
        painter->setBrush(color);
        painter->drawEllipse(QPointF(12, 16.8), 0.4, 0.4);
    } else if (n == QLatin1String("scale")) { // legal
        painter->drawLine(QPointF(12, 3.5), QPointF(12, 20));
        painter->drawLine(QPointF(8, 20), QPointF(16, 20));
        painter->drawLine(QPointF(5, 6.5), QPointF(19, 6.5));
        QPainterPath pans;
        pans.moveTo(5, 6.5);
        pans.lineTo(2.5, 13);
        pans.quadTo(5, 15.5, 7.5, 13);
        pans.lineTo(5, 6.5);
        // Starts a separate figure; without it a stray line would run from the left pan to the
        // right one.
        pans.moveTo(19, 6.5);
        pans.lineTo(16.5, 13);
        pans.quadTo(19, 15.5, 21.5, 13);
        pans.lineTo(19, 6.5);
        painter->drawPath(pans);
    } else if (n == QLatin1String("block")) {
        painter->drawEllipse(QPointF(12, 12), 9, 9);
        // Both ends lie about 9 from the centre, on the ring.
        painter->drawLine(QPointF(5.6, 5.6), QPointF(18.4, 18.4));
    } else if (n == QLatin1String("play")) { // a filled triangle pointing right
        painter->setBrush(painter->pen().color());
        drawPolygon(painter, {{8, 5.5}, {18.5, 12}, {8, 18.5}});
    } else if (n == QLatin1String("table")) {
        painter->drawRoundedRect(QRectF(3, 4.5, 18, 15), 2, 2);
        painter->drawLine(QPointF(3, 9.5), QPointF(21, 9.5));
        painter->drawLine(QPointF(9, 9.5), QPointF(9, 19.5));
    } else if (n == QLatin1String("note")) { // a page with a folded corner and two lines
        drawPolygon(painter, {{5.5, 3.5}, {14.5, 3.5}, {18.5, 7.5}, {18.5, 20.5}, {5.5, 20.5}});
        drawPolyline(painter, {{14.5, 3.5}, {14.5, 7.5}, {18.5, 7.5}});
        painter->drawLine(QPointF(9, 12), QPointF(15, 12));
        painter->drawLine(QPointF(9, 16), QPointF(13, 16));
    } else if (n == QLatin1String("stop")) { // a square in a circle
        painter->drawEllipse(QPointF(12, 12), 9, 9);
        painter->drawRoundedRect(QRectF(9, 9, 6, 6), 1.2, 1.2);
    } else if (n == QLatin1String("sweep")) { // a broom
        // Ends at 13, 11, the middle of the head's upper edge.
        painter->drawLine(QPointF(20.5, 3.5), QPointF(13, 11));
        drawPolygon(painter, {{11, 9}, {15, 13}, {12, 20.5}, {3.5, 20.5}, {3.5, 16.5}});
        painter->drawLine(QPointF(7.5, 20.5), QPointF(10, 15.5));
        painter->drawLine(QPointF(3.5, 16.5), QPointF(8.5, 13.5));
    } else if (n == QLatin1String("trash")) {
        painter->drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
        painter->drawLine(QPointF(9.5, 6.5), QPointF(10, 3.8));
        painter->drawLine(QPointF(10, 3.8), QPointF(14, 3.8));
        painter->drawLine(QPointF(14, 3.8), QPointF(14.5, 6.5));
        // Left open at the top, where the lid's line closes it.
        drawPolyline(painter, {{6, 6.5}, {7, 20}, {17, 20}, {18, 6.5}});
    } else if (n == QLatin1String("edit")) { // pencil
        drawPolygon(painter, {{15.5, 4.5}, {19.5, 8.5}, {9, 19}, {4.5, 19.5}, {5, 15}});
        // Both ends lie on the long edges of the body.
        painter->drawLine(QPointF(13, 7), QPointF(17, 11));
    } else if (n == QLatin1String("key") || n == QLatin1String("key-off")) {
        painter->drawEllipse(QPointF(8, 15.5), 4, 4);
        painter->drawLine(QPointF(10.9, 12.6), QPointF(19, 4.5));
        // Both teeth start on the shaft, along which x + y is 23.5.
        painter->drawLine(QPointF(16, 7.5), QPointF(18.5, 10));
        painter->drawLine(QPointF(13.5, 10), QPointF(15.5, 12));
        if (n == QLatin1String("key-off"))
            painter->drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
    } else if (n == QLatin1String("bold")) {
        pen.setWidthF(2.4);
        // The painter holds its own copy of the pen, so a changed width counts only once the pen
        // is set again.
        painter->setPen(pen);
        QPainterPath letter;
        letter.moveTo(7, 12);
        letter.lineTo(12.5, 12);
        letter.cubicTo(16.5, 12, 16.5, 5, 12.5, 5);
        letter.lineTo(7, 5);
        letter.lineTo(7, 19);
        letter.lineTo(13.5, 19);
        // Ends at 13.5, 12, one unit past the end of the middle bar; the round cap of 1.2 covers
        // the gap.
        letter.cubicTo(18, 19, 18, 12, 13.5, 12);
        painter->drawPath(letter);
    } else if (n == QLatin1String("italic")) {
        painter->drawLine(QPointF(10, 5), QPointF(18, 5));
        painter->drawLine(QPointF(6, 19), QPointF(14, 19));
        painter->drawLine(QPointF(14, 5), QPointF(10, 19));
    } else if (n == QLatin1String("list-bullet")) {
        for (const qreal y : {6.5, 12.0, 17.5})
            painter->drawLine(QPointF(9.5, y), QPointF(20.5, y));
        painter->setBrush(color);
        for (const qreal y : {6.5, 12.0, 17.5})
            painter->drawEllipse(QPointF(5, y), 0.9, 0.9);
    } else if (n == QLatin1String("checklist")) {
        drawPolyline(painter, {{3.5, 7}, {5.5, 9}, {9, 5}});
        painter->drawRoundedRect(QRectF(3.5, 14, 5.5, 5.5), 1.2, 1.2);
        painter->drawLine(QPointF(12.5, 7), QPointF(20.5, 7));
        painter->drawLine(QPointF(12.5, 16.8), QPointF(20.5, 16.8));
    } else if (n == QLatin1String("quote")) {
        for (const qreal x : {0.0, 9.0}) {
            QPainterPath tail;
            tail.moveTo(x + 4.6, 14.5);
            tail.quadTo(x + 4.6, 8.5, x + 9.5, 6.5);
            painter->drawPath(tail);
            painter->setBrush(color);
            painter->drawEllipse(QPointF(x + 7, 14.8), 2.4, 2.4);
            // Filling applies to open paths too, so the second mark's tail would be filled if the
            // brush stayed on.
            painter->setBrush(Qt::NoBrush);
        }
    } else if (n == QLatin1String("link")) {
        painter->translate(12, 12);
        // Turns the axes about the centre, so the link is written lying flat and appears rising to
        // the right.
        painter->rotate(-45);
        painter->drawRoundedRect(QRectF(-10, -3.5, 9.5, 7), 3.5, 3.5);
        painter->drawRoundedRect(QRectF(0.5, -3.5, 9.5, 7), 3.5, 3.5);
        painter->drawLine(QPointF(-3.5, 0), QPointF(3.5, 0));
    } else if (n == QLatin1String("braces")) {
        for (const qreal mirror : {1.0, -1.0}) {
            // Reflects x about 12 when mirror is -1: 7 becomes 17, and one set of points gives
            // both braces.
            const auto at = [mirror](qreal x, qreal y) { return QPointF(12 + mirror * (x - 12), y); };
            QPainterPath brace;
            brace.moveTo(at(9.5, 4));
            brace.quadTo(at(7, 4), at(7, 6.5));
            brace.lineTo(at(7, 10));
            brace.quadTo(at(7, 12), at(4.5, 12));
            brace.quadTo(at(7, 12), at(7, 14));
            brace.lineTo(at(7, 17.5));
            brace.quadTo(at(7, 20), at(9.5, 20));
            painter->drawPath(brace);
        }
    } else if (n == QLatin1String("clock")) {
        painter->drawEllipse(QPointF(12, 12), 9, 9);
        drawPolyline(painter, {{12, 7}, {12, 12}, {15.5, 14}});
    } else if (n == QLatin1String("sync")) { // two arrows chasing round a circle
        // Two arcs of 140 degrees, half a turn apart, leave gaps of 40 degrees for the arrowheads;
        // the second head is the first turned by 180 degrees about the centre.
        painter->drawArc(QRectF(5, 5, 14, 14), 25 * 16, 140 * 16);
        painter->drawArc(QRectF(5, 5, 14, 14), 205 * 16, 140 * 16);
        drawPolyline(painter, {{3, 8.8}, {5.3, 11.3}, {7.8, 9.2}});
        drawPolyline(painter, {{21, 15.2}, {18.7, 12.7}, {16.2, 14.8}});
    } else if (n == QLatin1String("cloud-check")) {
        QPainterPath cloud;
        cloud.moveTo(7.5, 18.5);
        cloud.lineTo(17, 18.5);
        cloud.cubicTo(19.8, 18.5, 21.5, 16.6, 21.5, 14.3);
        cloud.cubicTo(21.5, 12, 19.8, 10.3, 17.6, 10.1);
        cloud.cubicTo(16.9, 7, 14.6, 5, 11.6, 5);
        cloud.cubicTo(8.4, 5, 5.9, 7.4, 5.6, 10.5);
        cloud.cubicTo(3.8, 11.1, 2.5, 12.8, 2.5, 14.6);
        cloud.cubicTo(2.5, 16.8, 4.6, 18.5, 7.5, 18.5);
        painter->drawPath(cloud);
        drawPolyline(painter, {{9, 12.8}, {11.2, 14.9}, {15.2, 10.9}});
    } else if (n == QLatin1String("error")) {
        painter->drawEllipse(QPointF(12, 12), 9, 9);
        painter->drawLine(QPointF(12, 7.5), QPointF(12, 13));
        painter->setBrush(color);
        painter->drawEllipse(QPointF(12, 16.4), 0.5, 0.5);
    } else if (n == QLatin1String("checkbox-on")) {
        painter->setBrush(color);
        painter->drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 3.5, 3.5);
        // The tick is white to stand out on the filled box, which must be drawn while the pen
        // still has the icon's colour.
        pen.setColor(Qt::white);
        pen.setWidthF(2.2);
        painter->setPen(pen);
        drawPolyline(painter, {{7.5, 12.3}, {10.6, 15.3}, {16.5, 9}});
    } else if (n == QLatin1String("checkbox-off")) {
        // The same box as when checked, so the outline does not shift as the state changes.
        painter->drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 3.5, 3.5);
    } else if (n == QLatin1String("radio-on")) { // a ring with a filled centre
        painter->drawEllipse(QPointF(12, 12), 8, 8);
        // Without a pen the centre keeps its radius of 4; the outline would widen it to 4.9 and
        // narrow the gap to the ring.
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawEllipse(QPointF(12, 12), 4, 4);
    } else if (n == QLatin1String("radio-off")) {
        painter->drawEllipse(QPointF(12, 12), 8, 8);
    } else if (n == QLatin1String("image-broken")) { // a picture, struck through
        painter->drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
        drawPolyline(painter, {{3.5, 16}, {8.5, 11.5}, {12, 15}, {14.5, 12.5}, {20.5, 17.5}});
        painter->drawEllipse(QPointF(15.5, 8.8), 1.4, 1.4);
        painter->drawLine(QPointF(3, 3), QPointF(21, 21));
    }
}

} // namespace vantrel
