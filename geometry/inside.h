// SPDX-License-Identifier: MIT
// Whether a point lies inside a Shape by the even-odd rule, each edge taken
// as reaching from its lower end up to but not including its upper end, so
// that a line through a vertex crosses the outline once there. The hit test
// of the gestures (lines.h) counts such a vertex twice and misses points in
// line with a vertex; the wheel, new, asks this one.
#pragma once

#include "model/shapes.h"

// 1 when point lies inside shape, else 0; a point on the outline may fall
// either way.
int PointInShape(const Shape& shape, GeoPoint point);

// The lowest index of a Shape of set that holds point, or -1.
int ShapeUnderPoint(const ShapeSet& set, GeoPoint point);
