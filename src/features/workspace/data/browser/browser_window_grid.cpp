#include "browser_window_grid.h"

#include <cmath>

namespace vantrel {

namespace {

// The shape of a typical web page's window, width over height.
constexpr double kPageShape = 4.0 / 3.0;
// What an empty cell costs, in the measure of shape (the distance of logarithms), per window.
constexpr double kEmptyCellWeight = 0.5;

} // namespace

QList<QRect> browserWindowGrid(const QRect &area, int count) {
    if (count < 2 || area.isEmpty())
        return {};
    // Each empty cell counts against a grid: four windows take two rows of two, not two rows
    // of three with two cells left over, although the wider grid's tiles are closer in shape.
    int bestColumns = 1;
    double bestScore = 0;
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = (count + columns - 1) / columns;
        const double shape = (double(area.width()) / columns) / (double(area.height()) / rows);
        const double score = std::abs(std::log(shape / kPageShape)) +
                             kEmptyCellWeight * (columns * rows - count) / count;
        if (columns == 1 || score < bestScore) {
            bestColumns = columns;
            bestScore = score;
        }
    }
    const int columns = bestColumns;
    const int rows = (count + columns - 1) / columns;
    QList<QRect> tiles;
    tiles.reserve(count);
    for (int index = 0; index < count; ++index) {
        const int column = index % columns;
        const int row = index / columns;
        const int left = area.left() + area.width() * column / columns;
        const int right = area.left() + area.width() * (column + 1) / columns;
        const int top = area.top() + area.height() * row / rows;
        const int bottom = area.top() + area.height() * (row + 1) / rows;
        tiles.append(QRect(left, top, right - left, bottom - top));
    }
    return tiles;
}

} // namespace vantrel
