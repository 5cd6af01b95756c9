// SPDX-License-Identifier: MIT
#include "geometry/rotate.h"

#include <cmath>

void RotateShape(Shape& shape, GeoPoint centre, double angle) {
  int n = VertexCount(shape);
  double cx = centre.x, cy = centre.y;

  // Every vertex is placed from where it stood before the call.
  double xs[kMaxVertices], ys[kMaxVertices];
  for (int i = 0; i < n; ++i) {
    xs[i] = shape.vertices[i].x;
    ys[i] = shape.vertices[i].y;
  }
  for (int i = 0; i < n; ++i) {
    double dx = xs[i] - cx, dy = ys[i] - cy;
    double r = std::sqrt(dx * dx + dy * dy);
    // A vertex at the centre has no polar angle; every turn leaves it there.
    if (r == 0) continue;
    // Rounding (a square that underflows) can push the quotient past 1.
    double q = dx / r;
    if (q > 1) q = 1;
    if (q < -1) q = -1;
    double theta = std::acos(q);
    if (dy < 0) theta = -1 * theta;
    shape.vertices[i].x = std::cos(theta + angle) * r + cx;
    shape.vertices[i].y = std::sin(theta + angle) * r + cy;
  }
}
