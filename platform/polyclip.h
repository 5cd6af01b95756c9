// SPDX-License-Identifier: MIT
// Polygons cut down to a square before they become regions. A region's cost
// grows faster than its height, so a polygon whose corners lie thousands of
// pixels away (a corrupt puzzle file can hold any coordinate) would stall
// painting for seconds; inside the square nothing changes.
#pragma once

#include <QPolygon>

namespace platform {

// The polygon unchanged when every point lies within [-limit, limit] on both
// axes; otherwise the polygon clipped to that square, its new corners on the
// square's edges rounded to whole pixels. Inside the square the even-odd
// fill is the same, so a limit beyond every drawing surface changes no pixel
// that can be seen.
QPolygon ClipToSquare(const QPolygon& polygon, int limit);

}  // namespace platform
