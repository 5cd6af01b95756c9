// SPDX-License-Identifier: MIT
// Comparing silhouettes. Each figure is taken about its centroid in its
// sixteen turns and mirrors. For a pair, the second moments first rule out
// the turns in which the regions cannot come within kNearCopyArea of each
// other; in the others, the figures are laid over each other centroid on
// centroid, then corner on corner wherever that moves them no further than
// a near copy can lie, and the best of these is refined by a shrinking walk.
// The area they do not share is measured piece by piece.
#include "tools/tgwset/silhouette.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/tgwset/figure.h"

namespace {

constexpr int kOrientations = 16;   // eight turns, each plain and mirrored
constexpr double kWalkStart = 2.0;  // pixels
constexpr double kWalkEnd = 1.0 / 32;
constexpr double kWalkGate = 3 * kNearCopyArea;  // square pixels

// A convex piece, counter-clockwise in the plane, with its bounding box.
struct Piece {
  Outline outline;
  double minX, minY, maxX, maxY;
};

// A figure about its centroid: pieces, area, the second moments of the
// region, how far its farthest corner lies and its corners without repeats.
struct Region {
  std::vector<Piece> pieces;
  double area;
  double xx, yy, xy;
  double radius;
  std::vector<Vec> corners;
};

Piece PieceOf(const Polygon& polygon) {
  Piece piece{};
  const int reversed = PolygonArea(polygon) < 0;
  Outline& o = piece.outline;
  o.n = static_cast<int>(polygon.size());
  for (int i = 0; i < o.n; ++i) o.v[i] = polygon[reversed ? o.n - 1 - i : i];
  piece.minX = piece.maxX = o.v[0].x;
  piece.minY = piece.maxY = o.v[0].y;
  for (int i = 1; i < o.n; ++i) {
    piece.minX = std::min(piece.minX, o.v[i].x);
    piece.maxX = std::max(piece.maxX, o.v[i].x);
    piece.minY = std::min(piece.minY, o.v[i].y);
    piece.maxY = std::max(piece.maxY, o.v[i].y);
  }
  return piece;
}

// Area, centroid and second moments about the origin of non-overlapping
// pieces, from the edges of each (Green's theorem).
void Measure(const std::vector<Polygon>& polygons, double* area, Vec* centre, double* xx, double* yy,
             double* xy) {
  double a = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (const Polygon& polygon : polygons) {
    const double sign = PolygonArea(polygon) < 0 ? -1.0 : 1.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const Vec p = polygon[i];
      const Vec q = polygon[(i + 1) % polygon.size()];
      const double c = sign * (p.x * q.y - q.x * p.y);
      a += c / 2;
      sx += c * (p.x + q.x) / 6;
      sy += c * (p.y + q.y) / 6;
      sxx += c * (p.x * p.x + p.x * q.x + q.x * q.x) / 12;
      syy += c * (p.y * p.y + p.y * q.y + q.y * q.y) / 12;
      sxy += c * (p.x * q.y + 2 * p.x * p.y + 2 * q.x * q.y + q.x * p.y) / 24;
    }
  }
  *area = a;
  *centre = a > 0 ? Vec{sx / a, sy / a} : Vec{0, 0};
  *xx = sxx;
  *yy = syy;
  *xy = sxy;
}

// The figure turned clockwise on the screen by turn * 45 degrees about its
// centroid, after a mirror left to right when mirrored, the centroid moved
// to the origin.
Region RegionOf(const ShapeSet& set, int turn, int mirrored) {
  std::vector<Polygon> polygons;
  for (int k = 0; k < ShapeCount(set); ++k) {
    Polygon polygon = PolygonOf(set.shapes[k]);
    if (polygon.size() >= 3) polygons.push_back(polygon);
  }
  Region region{};
  Vec centre{};
  double xx, yy, xy;
  Measure(polygons, &region.area, &centre, &xx, &yy, &xy);
  if (region.area <= 0) return region;
  const double angle = turn * std::atan(1.0);
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  for (Polygon& polygon : polygons) {
    for (Vec& p : polygon) {
      const double x = mirrored ? centre.x - p.x : p.x - centre.x;
      const double y = p.y - centre.y;
      p = Vec{c * x - s * y, s * x + c * y};
      region.radius = std::max(region.radius, std::hypot(p.x, p.y));
      const int known = std::any_of(region.corners.begin(), region.corners.end(), [&](Vec q) {
        return std::fabs(q.x - p.x) < 0.01 && std::fabs(q.y - p.y) < 0.01;
      });
      if (!known) region.corners.push_back(p);
    }
    region.pieces.push_back(PieceOf(polygon));
  }
  double area;
  Measure(polygons, &area, &centre, &region.xx, &region.yy, &region.xy);
  return region;
}

// Area common to piece p and piece q moved by (dx, dy).
double Overlap(const Piece& p, const Piece& q, double dx, double dy) {
  if (p.maxX <= q.minX + dx || q.maxX + dx <= p.minX || p.maxY <= q.minY + dy || q.maxY + dy <= p.minY)
    return 0;
  Outline moved = q.outline;
  for (int i = 0; i < moved.n; ++i) moved.v[i] = Vec{q.outline.v[i].x + dx, q.outline.v[i].y + dy};
  return ConvexOverlapArea(p.outline, moved);
}

// The area the two regions do not share, the second moved by (dx, dy).
double Difference(const Region& a, const Region& b, double dx, double dy) {
  double shared = 0;
  for (const Piece& p : a.pieces)
    for (const Piece& q : b.pieces) shared += Overlap(p, q, dx, dy);
  return a.area + b.area - 2 * shared;
}

// How far apart the centroids of two regions can lie, and how much their
// second moments can differ, when the regions differ by less than
// kNearCopyArea: the difference is a region of that area at most, no farther
// from the first centroid than reach.
struct Bounds {
  double shift;
  double moments;
};

Bounds BoundsOf(const Region& a, const Region& b) {
  const double area = std::min(a.area, b.area);
  if (area <= kNearCopyArea) return Bounds{INFINITY, INFINITY};
  const double radius = std::max(a.radius, b.radius);
  const double shift = kNearCopyArea * radius / (area - kNearCopyArea);
  const double reach = radius + shift;
  return Bounds{shift, kNearCopyArea * reach * reach + area * shift * shift};
}

int MayBeNear(const Region& a, const Region& b, const Bounds& bounds) {
  if (std::fabs(a.area - b.area) >= kNearCopyArea) return 0;
  const double xx = a.xx - b.xx;
  const double yy = a.yy - b.yy;
  const double xy = a.xy - b.xy;
  return std::sqrt(xx * xx + yy * yy + 2 * xy * xy) <= bounds.moments ? 1 : 0;
}

// The smallest difference over the moves that can make a near copy.
double BestDifference(const Region& a, const Region& b, double shift) {
  std::vector<Vec> moves = {Vec{0, 0}};
  for (const Vec& p : a.corners) {
    for (const Vec& q : b.corners) {
      const Vec move{p.x - q.x, p.y - q.y};
      if (std::hypot(move.x, move.y) > shift + 1) continue;
      const int known = std::any_of(moves.begin(), moves.end(), [&](Vec m) {
        return std::fabs(m.x - move.x) < 0.05 && std::fabs(m.y - move.y) < 0.05;
      });
      if (!known) moves.push_back(move);
    }
  }
  Vec best = moves[0];
  double least = INFINITY;
  for (const Vec& move : moves) {
    const double difference = Difference(a, b, move.x, move.y);
    if (difference < least) {
      least = difference;
      best = move;
    }
  }
  // Lattice figures match best corner on corner; the walk finds the best
  // move of figures off the lattice, which lies near one of them.
  if (least > kWalkGate) return least;
  for (double step = kWalkStart; step >= kWalkEnd; step /= 2) {
    for (int moved = 1; moved;) {
      moved = 0;
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          if (dx == 0 && dy == 0) continue;
          const Vec next{best.x + dx * step, best.y + dy * step};
          const double difference = Difference(a, b, next.x, next.y);
          if (difference < least - 1e-9) {
            least = difference;
            best = next;
            moved = 1;
          }
        }
      }
    }
  }
  return least;
}

// The first figure against the second's sixteen images: 1 when they are
// near copies, *match the best match found.
int Compare(const Region& a, const std::array<Region, kOrientations>& b, Match* match) {
  Match best{0, 0, INFINITY};
  for (int o = 0; o < kOrientations; ++o) {
    const Bounds bounds = BoundsOf(a, b[o]);
    if (!MayBeNear(a, b[o], bounds)) continue;
    const double difference = BestDifference(a, b[o], bounds.shift);
    if (difference < best.difference) best = Match{o % 8, o / 8, std::max(0.0, difference)};
  }
  if (best.difference >= kNearCopyArea + kRoundingArea) return 0;
  *match = best;
  return 1;
}

std::array<Region, kOrientations> Images(const ShapeSet& set) {
  std::array<Region, kOrientations> images;
  for (int o = 0; o < kOrientations; ++o) images[o] = RegionOf(set, o % 8, o / 8);
  return images;
}

}  // namespace

int SameSilhouette(const ShapeSet& a, const ShapeSet& b, Match* match) {
  const Region first = RegionOf(a, 0, 0);
  if (first.area <= 0) return 0;
  const std::array<Region, kOrientations> second = Images(b);
  return second[0].area > 0 ? Compare(first, second, match) : 0;
}

std::vector<Duplicate> FindDuplicates(const std::vector<NamedRecord>& records) {
  std::vector<std::array<Region, kOrientations>> images;
  for (const NamedRecord& record : records) images.push_back(Images(record.set));
  std::vector<Duplicate> found;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (images[i][0].area <= 0) continue;
    for (std::size_t j = i + 1; j < records.size(); ++j) {
      if (images[j][0].area <= 0) continue;
      Match match{};
      if (Compare(images[i][0], images[j], &match))
        found.push_back(Duplicate{static_cast<int>(i), static_cast<int>(j), match});
    }
  }
  return found;
}
