// SPDX-License-Identifier: MIT
// Geometry of the puzzle records: polygons and the convex hull of a figure.
#include "tools/tgwset/figure.h"

#include <algorithm>
#include <cmath>

Polygon PolygonOf(const Shape& shape) {
  Polygon polygon;
  for (int j = 0; j < VertexCount(shape); ++j)
    polygon.push_back(Vec{shape.vertices[j].x, shape.vertices[j].y});
  return polygon;
}

double PolygonArea(const Polygon& polygon) {
  return SignedArea(polygon.data(), static_cast<int>(polygon.size()));
}

Polygon ConvexHull(std::vector<Vec> points) {
  std::sort(points.begin(), points.end(),
            [](Vec p, Vec q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  if (points.size() < 3) return points;
  // Andrew's monotone chain; a point within a hundredth of a pixel of the
  // line of its neighbours is dropped, so rounding makes no extra corners.
  auto turnsLeft = [](Vec o, Vec a, Vec b) {
    const double length = Distance(o, b);
    return length > 0 && Cross(o, a, b) / length > 0.01;
  };
  Polygon hull(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && !turnsLeft(hull[k - 2], hull[k - 1], points[i])) --k;
    hull[k++] = points[i];
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && !turnsLeft(hull[k - 2], hull[k - 1], points[i])) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

HullReport FigureHull(const ShapeSet& set) {
  HullReport report{};
  std::vector<Vec> points;
  for (int k = 0; k < ShapeCount(set); ++k) {
    const Polygon polygon = PolygonOf(set.shapes[k]);
    report.figureArea += std::fabs(PolygonArea(polygon));
    points.insert(points.end(), polygon.begin(), polygon.end());
  }
  report.hull = ConvexHull(points);
  report.hullArea = std::fabs(PolygonArea(report.hull));
  report.convex = report.hullArea - report.figureArea <= kOverlapArea ? 1 : 0;
  return report;
}
