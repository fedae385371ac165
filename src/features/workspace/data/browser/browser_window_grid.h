#pragma once

// Where the role windows of a launch go: side by side in a grid over an area of the screen, in
// role order, row by row.

#include <QList>
#include <QRect>

namespace vantrel {

// The tiles for count windows in the area, in role order. The grid takes the number of columns
// whose tiles come closest to the shape of a page on a landscape screen, with each empty cell
// counting against it; tiles share the area without gaps or overlaps (the last column and row
// take what division leaves over). Empty for fewer than two windows or an empty area: a single
// window keeps the browser's own placement.
QList<QRect> browserWindowGrid(const QRect &area, int count);

} // namespace vantrel
