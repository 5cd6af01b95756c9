// Geometry of the puzzle records and the rules a puzzle must keep.
#include "tools/tgwset/figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/layout.h"
#include "tools/tgwset/pieces.h"

namespace {

double Cross(Vec o, Vec a, Vec b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
double Distance(Vec a, Vec b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

Polygon Counterclockwise(Polygon polygon) {
  if (SignedArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
  return polygon;
}

// Keeps the part of the polygon on the left of the directed line a -> b.
Polygon ClipLeft(const Polygon& polygon, Vec a, Vec b) {
  Polygon out;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec p = polygon[i];
    const Vec q = polygon[(i + 1) % n];
    const double sp = Cross(a, b, p);
    const double sq = Cross(a, b, q);
    if (sp >= 0) out.push_back(p);
    if ((sp >= 0) != (sq >= 0)) {
      const double t = sp / (sp - sq);
      out.push_back(Vec{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
    }
  }
  return out;
}

double PointSegmentDistance(Vec p, Vec a, Vec b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return Distance(p, Vec{a.x + t * dx, a.y + t * dy});
}

int SegmentsCross(Vec a, Vec b, Vec c, Vec d) {
  const double d1 = Cross(c, d, a);
  const double d2 = Cross(c, d, b);
  const double d3 = Cross(a, b, c);
  const double d4 = Cross(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)) ? 1 : 0;
}

double SegmentDistance(Vec a, Vec b, Vec c, Vec d) {
  if (SegmentsCross(a, b, c, d)) return 0.0;
  return std::min({PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d),
                   PointSegmentDistance(c, a, b), PointSegmentDistance(d, a, b)});
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string SidesText(const Polygon& polygon) {
  std::string text;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    if (i) text += " ";
    text += Format("%.2f", Distance(polygon[i], polygon[(i + 1) % polygon.size()]));
  }
  return text;
}

}  // namespace

Polygon PolygonOf(const Shape& shape) {
  Polygon polygon;
  for (int j = 0; j < VertexCount(shape); ++j)
    polygon.push_back(Vec{shape.vertices[j].x, shape.vertices[j].y});
  return polygon;
}

double SignedArea(const Polygon& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vec p = polygon[i];
    const Vec q = polygon[(i + 1) % polygon.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return twice / 2;
}

double ConvexOverlapArea(const Polygon& a, const Polygon& b) {
  if (a.size() < 3 || b.size() < 3) return 0.0;
  Polygon clipped = Counterclockwise(a);
  const Polygon clip = Counterclockwise(b);
  for (std::size_t i = 0; i < clip.size() && clipped.size() >= 3; ++i) {
    clipped = ClipLeft(clipped, clip[i], clip[(i + 1) % clip.size()]);
  }
  return clipped.size() >= 3 ? std::fabs(SignedArea(clipped)) : 0.0;
}

double BoundaryDistance(const Polygon& a, const Polygon& b) {
  double best = INFINITY;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) {
      best = std::min(best, SegmentDistance(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()]));
    }
  }
  return best;
}

int Congruent(const Polygon& a, const Polygon& b, double tolerance) {
  const std::size_t n = a.size();
  if (n != b.size()) return 0;
  for (int way = 0; way < 2; ++way) {
    for (std::size_t shift = 0; shift < n; ++shift) {
      auto at = [&](std::size_t i) { return way == 0 ? b[(i + shift) % n] : b[(shift + n - i) % n]; };
      int same = 1;
      for (std::size_t i = 0; i < n && same; ++i) {
        for (std::size_t j = i + 1; j < n && same; ++j) {
          if (!(std::fabs(Distance(a[i], a[j]) - Distance(at(i), at(j))) <= tolerance)) same = 0;
        }
      }
      if (same) return 1;
    }
  }
  return 0;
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

const ShapeSet& LayoutPieces() {
  static const ShapeSet layout = [] {
    ShapeSet pieces{};
    PlaceInitialLayout(&pieces);
    return pieces;
  }();
  return layout;
}

void CheckRecord(const ShapeSet& set, int record, std::vector<Fault>* faults) {
  auto fault = [&](int piece, const std::string& text) { faults->push_back(Fault{record, piece, text}); };
  if (set.count != kPieceCount) {
    fault(-1, "holds " + std::to_string(set.count) + " shapes, a puzzle has " + std::to_string(kPieceCount));
    return;
  }
  const ShapeSet& layout = LayoutPieces();
  std::vector<Polygon> pieces(kPieceCount);
  std::vector<int> usable(kPieceCount, 0);
  for (int k = 0; k < kPieceCount; ++k) {
    const Shape& shape = set.shapes[k];
    const PieceKind kind = slotKind[k];
    if (shape.count != KindVertexCount(kind)) {
      fault(k, std::string("has ") + std::to_string(shape.count) + " vertices, the " + KindTitle(kind) +
                   " has " + std::to_string(KindVertexCount(kind)));
      continue;
    }
    int finite = 1;
    for (int j = 0; j < shape.count; ++j) {
      if (!std::isfinite(shape.vertices[j].x) || !std::isfinite(shape.vertices[j].y)) {
        fault(k, "vertex " + std::to_string(j) + " has a coordinate that is not a finite number");
        finite = 0;
      }
    }
    if (!finite) continue;
    const Polygon polygon = PolygonOf(shape);
    const Polygon reference = PolygonOf(layout.shapes[k]);
    if (!Congruent(polygon, reference, kLengthTolerance)) {
      fault(k, std::string("is not congruent to the ") + KindTitle(kind) + " of the starting layout (sides " +
                   SidesText(polygon) + ", expected " + SidesText(reference) + ")");
      continue;
    }
    for (const Vec& p : polygon) {
      if (p.x < kBoundLeft || p.x > kBoundRight || p.y < kBoundTop || p.y > kBoundBottom) {
        fault(k, "lies outside x 140 to 630, y 10 to 470 (vertex at " + Format("%.2f", p.x) + ", " +
                     Format("%.2f", p.y) + ")");
        break;
      }
    }
    pieces[k] = polygon;
    usable[k] = 1;
  }
  // The figure is one piece of card: every piece must be reachable from
  // every other through pieces that share at least a point.
  std::vector<int> group(kPieceCount);
  for (int k = 0; k < kPieceCount; ++k) group[k] = k;
  auto root = [&](int k) {
    while (group[k] != k) k = group[k];
    return k;
  };
  for (int i = 0; i < kPieceCount; ++i) {
    for (int j = i + 1; j < kPieceCount; ++j) {
      if (!usable[i] || !usable[j]) continue;
      const double overlap = ConvexOverlapArea(pieces[i], pieces[j]);
      if (overlap > kOverlapArea) {
        fault(i, "overlaps piece " + std::to_string(j) + " by " + Format("%.1f", overlap) + " square pixels");
      }
      if (overlap > 0 || BoundaryDistance(pieces[i], pieces[j]) <= kTouchDistance) group[root(j)] = root(i);
    }
  }
  for (int k = 0; k < kPieceCount; ++k) {
    if (!usable[k]) return;  // connection is judged on whole records only
  }
  std::vector<int> size(kPieceCount, 0);
  for (int k = 0; k < kPieceCount; ++k) ++size[root(k)];
  int main = root(0);
  for (int k = 0; k < kPieceCount; ++k) {
    if (size[root(k)] > size[main]) main = root(k);
  }
  for (int k = 0; k < kPieceCount; ++k) {
    if (root(k) != main) fault(k, "does not touch the rest of the figure");
  }
}

HullReport FigureHull(const ShapeSet& set) {
  HullReport report{};
  std::vector<Vec> points;
  for (int k = 0; k < ShapeCount(set); ++k) {
    const Polygon polygon = PolygonOf(set.shapes[k]);
    report.figureArea += std::fabs(SignedArea(polygon));
    points.insert(points.end(), polygon.begin(), polygon.end());
  }
  report.hull = ConvexHull(points);
  report.hullArea = std::fabs(SignedArea(report.hull));
  report.convex = report.hullArea - report.figureArea <= kOverlapArea ? 1 : 0;
  return report;
}
