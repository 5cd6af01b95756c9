// SPDX-License-Identifier: MIT
#include "platform/polyclip.h"

#include <cmath>
#include <vector>

namespace platform {

namespace {

// Cuts a polygon to a square in four half-plane passes, each working on the corners the one before
// returned. Corners stay doubles until the end, so rounding happens once.
struct Point {
  double x, y;
};

// One pass of Sutherland-Hodgman against the half-plane where
// sign * (axis coordinate) <= limit.
std::vector<Point> ClipAgainst(const std::vector<Point>& input, bool alongX, double sign, double limit) {
  std::vector<Point> output;
  if (input.empty()) return output;
  auto inside = [&](const Point& p) { return sign * (alongX ? p.x : p.y) <= limit; };
  auto crossing = [&](const Point& a, const Point& b) {
    const double edge = sign * limit;
    // Reached only when one end is inside and the other is not, so the divisor is never zero. With
    // limit 100, (50, 0) to (150, 40) gives t = 0.5 and the corner (100, 20).
    const double t = alongX ? (edge - a.x) / (b.x - a.x) : (edge - a.y) / (b.y - a.y);
    return alongX ? Point{edge, a.y + t * (b.y - a.y)} : Point{a.x + t * (b.x - a.x), edge};
  };
  // Starting at the last corner puts the closing edge through the same test; back() relies on the
  // empty check above.
  Point previous = input.back();
  for (const Point& current : input) {
    if (inside(current)) {
      if (!inside(previous)) output.push_back(crossing(previous, current));
      output.push_back(current);
    } else if (inside(previous)) {
      output.push_back(crossing(previous, current));
    }
    previous = current;
  }
  return output;
}

}  // namespace

QPolygon ClipToSquare(const QPolygon& polygon, int limit) {
  bool within = true;
  for (const QPoint& p : polygon) {
    if (std::abs(p.x()) > limit || std::abs(p.y()) > limit) within = false;
  }
  if (within) return polygon;
  std::vector<Point> points;
  points.reserve(polygon.size());
  for (const QPoint& p : polygon) points.push_back({double(p.x()), double(p.y())});
  points = ClipAgainst(points, true, 1, limit);
  // Sign -1 keeps -x <= limit, that is x >= -limit.
  points = ClipAgainst(points, true, -1, limit);
  points = ClipAgainst(points, false, 1, limit);
  points = ClipAgainst(points, false, -1, limit);
  // Stays empty when the passes leave no corner.
  QPolygon clipped;
  clipped.reserve(static_cast<int>(points.size()));
  for (const Point& p : points) clipped << QPoint(int(std::lround(p.x)), int(std::lround(p.y)));
  return clipped;
}

}  // namespace platform
