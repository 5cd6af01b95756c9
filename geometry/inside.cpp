// SPDX-License-Identifier: MIT
#include "geometry/inside.h"

// Counts outline crossings at greater x than the point, keeping only their parity; the set search
// runs this test Shape by Shape and stops at the first hit.
int PointInShape(const Shape& shape, GeoPoint point) {
  const int n = VertexCount(shape);
  int inside = 0;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const GeoPoint& a = shape.vertices[i];
    const GeoPoint& b = shape.vertices[j];
    // A level edge always stops here, so the division below never meets b.y equal to a.y.
    if ((a.y > point.y) == (b.y > point.y)) continue;
    const double crossX = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (point.x < crossX) inside ^= 1;
  }
  return inside;
}

int ShapeUnderPoint(const ShapeSet& set, GeoPoint point) {
  for (int k = 0; k < ShapeCount(set); ++k) {
    if (PointInShape(set.shapes[k], point)) return k;
  }
  return -1;
}
