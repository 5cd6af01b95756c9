// SPDX-License-Identifier: MIT
#include "geometry/lines.h"

#include <cmath>

void SetPoint(int kind, GeoPoint& target, GeoPoint source, double x, double y) {
  if (kind == kPointFromPoint) {
    target.x = source.x;
    target.y = source.y;
  } else if (kind == kPointFromCoords) {
    target.x = x;
    target.y = y;
  }
}

void MakeLine(int mode, std::uint8_t kind, GeoLine& target, GeoPoint p1, GeoPoint p2, double a, double b,
              double c) {
  if (mode == kLineThroughPoints) {
    SetPoint(kPointFromPoint, target.from, p1, 0, 0);
    SetPoint(kPointFromPoint, target.to, p2, 0, 0);
    target.kind = kind;
    double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    double dx = x2 - x1;
    if (dx == 0) {
      target.yCoef = 0;
      target.xCoef = 1;
      target.constTerm = -x1;
    } else {
      target.yCoef = 1;
      target.xCoef = (y1 - y2) / dx;
      target.constTerm = (x1 * y2 - x2 * y1) / dx;
    }
  } else if (mode == kLineFromCoefs) {
    target.kind = kLineUnbounded;
    target.yCoef = a;
    target.xCoef = b;
    target.constTerm = c;
  }
}

namespace {

// Inclusive bounds: a meeting point exactly at a segment's end counts.
bool WithinSegment(const GeoLine& line, double x, double y) {
  if (line.kind != kLineSegment) return true;
  double x1 = line.from.x, x2 = line.to.x, y1 = line.from.y, y2 = line.to.y;
  double xLo = x1 < x2 ? x1 : x2, xHi = x1 < x2 ? x2 : x1;
  double yLo = y1 < y2 ? y1 : y2, yHi = y1 < y2 ? y2 : y1;
  return !(x > xHi || x < xLo || y > yHi || y < yLo);
}

}  // namespace

int IntersectLines(GeoLine first, GeoLine second, GeoPoint& out) {
  double a1 = first.yCoef, b1 = first.xCoef, c1 = first.constTerm;
  double a2 = second.yCoef, b2 = second.xCoef, c2 = second.constTerm;
  double det = b2 * a1 - b1 * a2;
  if (det == 0) return 0;
  double x = (c1 * a2 - c2 * a1) / det;
  double y = (b1 * c2 - b2 * c1) / det;
  SetPoint(kPointFromCoords, out, out, x, y);
  if (!WithinSegment(first, x, y) || !WithinSegment(second, x, y)) return 0;
  return 1;
}

int HitTestShape(Shape shape, GeoPoint point, GeoLine& edgeLine, EdgeProximity& proximity) {
  int n = VertexCount(shape);
  double px = point.x, py = point.y;

  GeoLine edges[kMaxVertices] = {};
  for (int i = 0; i < n; ++i) {
    int j = i + 1 == n ? 0 : i + 1;
    MakeLine(kLineThroughPoints, kLineSegment, edges[i], shape.vertices[i], shape.vertices[j], 0, 0, 0);
  }
  GeoLine across = {};
  MakeLine(kLineFromCoefs, kLineUnbounded, across, point, point, 1, 0, -py);

  // Crossings on both sides of the point are collected; a vertex on the
  // line gives one from each of its two edges.
  GeoPoint crossings[kMaxVertices] = {};
  int crossed = 0;
  for (int i = 0; i < n; ++i) {
    if (IntersectLines(edges[i], across, crossings[crossed])) ++crossed;
  }
  int leftOf = 0;
  for (int k = 0; k < crossed; ++k) {
    if (crossings[k].x < px) ++leftOf;
  }
  if (leftOf % 2 == 0) return 0;

  // The first edge whose line passes nearer than the threshold wins, even if
  // a later one is nearer. A slanted edge is measured by half the hypotenuse
  // of the triangle between the point's horizontal and vertical distances to
  // the line, which equals the perpendicular distance only at 45 degrees.
  proximity.nearEdge = 0;
  for (int i = 0; i < n; ++i) {
    double a = edges[i].yCoef, b = edges[i].xCoef, c = edges[i].constTerm;
    double d;
    if (a == 0) {
      d = std::fabs(c / b + px);
    } else if (b == 0) {
      d = std::fabs(c / a + py);
    } else {
      double v = a * py + b * px + c;
      d = std::sqrt(v * v * (1 / (4 * b * b) + 1 / (4 * a * a)));
    }
    if (d < kNearEdgeDistance) {
      edgeLine.yCoef = a;
      edgeLine.xCoef = b;
      edgeLine.constTerm = c;
      proximity.nearEdge = 1;
      proximity.edgeIndex = static_cast<std::int16_t>(i);
      break;
    }
  }
  return 1;
}

int HitTestShapeSet(GeoPoint point, ShapeSet set, std::int16_t& index, GeoLine& edgeLine,
                    EdgeProximity& proximity) {
  int count = ShapeCount(set);
  for (int i = 0; i < count; ++i) {
    if (HitTestShape(set.shapes[i], point, edgeLine, proximity)) {
      index = static_cast<std::int16_t>(i);
      return 1;
    }
  }
  return 0;
}
