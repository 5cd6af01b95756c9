// SPDX-License-Identifier: MIT
#include "geometry/mirror.h"

void MirrorShape(Shape& shape, GeoLine line, EdgeProximity proximity) {
  int n = VertexCount(shape);
  int e = proximity.edgeIndex;
  if (e < 0 || e >= n) return;
  double a = line.yCoef, b = line.xCoef, c = line.constTerm;
  if (a == 0 && b == 0) return;  // no line to reflect across
  int j = e == n - 1 ? 0 : e + 1;

  // The edge's own ends are kept exactly, so the flipped piece shares that
  // edge with its former place to the last bit.
  for (int k = 0; k < n; ++k) {
    if (k == e || k == j) continue;
    double x = shape.vertices[k].x, y = shape.vertices[k].y;
    double nx, ny;
    if (b == 0) {
      nx = x;
      ny = (-2.0 * c) / a - y;
    } else if (a == 0) {
      nx = (-2.0 * c) / b - x;
      ny = y;
    } else {
      double d = a * a + b * b;
      double fx = (a * a * x - a * b * y - b * c) / d;
      double fy = (b * b * y - a * b * x - a * c) / d;
      nx = 2.0 * fx - x;
      ny = 2.0 * fy - y;
    }
    shape.vertices[k].x = nx;
    shape.vertices[k].y = ny;
  }
}
