// Comparing silhouettes: the figures are laid over each other centroid on
// centroid in each of the sixteen turns and mirrors, and the area they do
// not share is measured piece by piece.
#include "tools/tgwset/silhouette.h"

#include <algorithm>
#include <cmath>

#include "tools/tgwset/figure.h"

namespace {

// Area, centroid and the second moments about the centroid of a figure
// whose pieces do not overlap.
struct Moments {
  double area;
  Vec centre;
  double xx;
  double yy;
  double xy;
};

std::vector<Polygon> Pieces(const ShapeSet& set) {
  std::vector<Polygon> pieces;
  for (int k = 0; k < ShapeCount(set); ++k) {
    Polygon polygon = PolygonOf(set.shapes[k]);
    if (polygon.size() >= 3) pieces.push_back(polygon);
  }
  return pieces;
}

Moments MomentsOf(const std::vector<Polygon>& pieces) {
  Moments m{};
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (const Polygon& polygon : pieces) {
    const double sign = SignedArea(polygon) < 0 ? -1.0 : 1.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const Vec p = polygon[i];
      const Vec q = polygon[(i + 1) % polygon.size()];
      const double c = sign * (p.x * q.y - q.x * p.y);
      m.area += c / 2;
      sx += c * (p.x + q.x) / 6;
      sy += c * (p.y + q.y) / 6;
      sxx += c * (p.x * p.x + p.x * q.x + q.x * q.x) / 12;
      syy += c * (p.y * p.y + p.y * q.y + q.y * q.y) / 12;
      sxy += c * (p.x * q.y + 2 * p.x * p.y + 2 * q.x * q.y + q.x * p.y) / 24;
    }
  }
  if (m.area <= 0) return m;
  m.centre = Vec{sx / m.area, sy / m.area};
  m.xx = sxx - m.area * m.centre.x * m.centre.x;
  m.yy = syy - m.area * m.centre.y * m.centre.y;
  m.xy = sxy - m.area * m.centre.x * m.centre.y;
  return m;
}

// What a turn and a mirror leave unchanged: the area, the sum of the two
// principal moments and the spread between them.
struct Invariants {
  double area;
  double sum;
  double spread;
};

Invariants InvariantsOf(const Moments& m) {
  return Invariants{m.area, m.xx + m.yy, std::hypot(m.xx - m.yy, 2 * m.xy)};
}

int MayMatch(const Invariants& a, const Invariants& b) {
  // Loose bounds: a region this close in area moves the moments only a little.
  const double moment = 0.05 * std::max(a.sum, b.sum);
  return std::fabs(a.area - b.area) <= kSameSilhouetteArea && std::fabs(a.sum - b.sum) <= moment &&
                 std::fabs(a.spread - b.spread) <= moment
             ? 1
             : 0;
}

Polygon Placed(const Polygon& polygon, Vec from, Vec to, int turn, int mirrored) {
  const double angle = turn * std::atan(1.0);
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  Polygon out;
  for (const Vec& p : polygon) {
    const double x = mirrored ? from.x - p.x : p.x - from.x;
    const double y = p.y - from.y;
    // Clockwise on the screen, where y grows downward.
    out.push_back(Vec{to.x + c * x - s * y, to.y + s * x + c * y});
  }
  return out;
}

double SharedArea(const std::vector<Polygon>& a, const std::vector<Polygon>& b) {
  double shared = 0;
  for (const Polygon& p : a)
    for (const Polygon& q : b) shared += ConvexOverlapArea(p, q);
  return shared;
}

int Compare(const std::vector<Polygon>& a, const Moments& ma, const std::vector<Polygon>& b,
            const Moments& mb, Match* match) {
  for (int mirrored = 0; mirrored < 2; ++mirrored) {
    for (int turn = 0; turn < 8; ++turn) {
      std::vector<Polygon> placed;
      for (const Polygon& polygon : b)
        placed.push_back(Placed(polygon, mb.centre, ma.centre, turn, mirrored));
      if (ma.area + mb.area - 2 * SharedArea(a, placed) < kSameSilhouetteArea) {
        *match = Match{turn, mirrored};
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace

int SameSilhouette(const ShapeSet& a, const ShapeSet& b, Match* match) {
  const std::vector<Polygon> pa = Pieces(a);
  const std::vector<Polygon> pb = Pieces(b);
  const Moments ma = MomentsOf(pa);
  const Moments mb = MomentsOf(pb);
  if (ma.area <= 0 || mb.area <= 0 || !MayMatch(InvariantsOf(ma), InvariantsOf(mb))) return 0;
  return Compare(pa, ma, pb, mb, match);
}

std::vector<Duplicate> FindDuplicates(const std::vector<NamedRecord>& records) {
  std::vector<std::vector<Polygon>> pieces;
  std::vector<Moments> moments;
  for (const NamedRecord& record : records) {
    pieces.push_back(Pieces(record.set));
    moments.push_back(MomentsOf(pieces.back()));
  }
  std::vector<Duplicate> found;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (moments[i].area <= 0) continue;
    for (std::size_t j = i + 1; j < records.size(); ++j) {
      if (moments[j].area <= 0 || !MayMatch(InvariantsOf(moments[i]), InvariantsOf(moments[j]))) continue;
      Match match{};
      if (Compare(pieces[i], moments[i], pieces[j], moments[j], &match))
        found.push_back(Duplicate{static_cast<int>(i), static_cast<int>(j), match});
    }
  }
  return found;
}
