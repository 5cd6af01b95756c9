// Scan conversion of the polygons every Shape on the board is painted as.
#pragma once

#include <QRegion>

#include "platform/win16.h"

namespace platform {

// The even-odd polygon region of a polygon whose outline crosses each row
// at most twice, as every convex polygon does: on row y the pixels from the
// left crossing up to, not including, the right one, an edge counting for
// the rows from its upper end up to, not including, its lower end; the
// crossing of an edge with row y is rounded up to a whole pixel. This is
// the toolkit's polygon region, rectangle for rectangle, for such polygons,
// at a fraction of its cost. Gives false, and leaves out alone, for a
// polygon with a row crossed more often.
bool ScanSimplePolygon(const POINT* points, int count, QRegion& out);

}  // namespace platform
