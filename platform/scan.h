// SPDX-License-Identifier: MIT
// Polygon regions by the even-odd rule, built row by row. The toolkit's own
// polygon region costs far more than its rows are worth for a polygon whose
// outline crosses itself: a corrupt puzzle file full of such Shapes made
// every paint slow. This scan takes every polygon in time that grows with
// its height times its vertex count, and gives the toolkit's region
// rectangle for rectangle.
#pragma once

#include <QPolygon>
#include <QRegion>

namespace platform {

// The even-odd region of polygon: on each row y, the outline's crossings
// sorted from left to right pair up into runs from one crossing up to, not
// including, the next. An edge counts for the rows from its upper end up
// to, not including, its lower end, and its crossing with row y is rounded
// up to a whole pixel. Rows with identical runs on touching rows share one
// band, as the toolkit's region would have them.
QRegion EvenOddRegion(const QPolygon& polygon);

}  // namespace platform
