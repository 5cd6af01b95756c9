// SPDX-License-Identifier: MIT
// The outline of a figure, from its pieces' edges. Two edges lie on one line
// when both ends of one are within kOnLine of the other's line; where they
// overlap, that part is inside the figure.
#include "tools/tgwset/outline.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Finds a figure's outline by taking each piece edge, cutting away the stretches that edges of
// other pieces run along, and fusing what is left into straight runs. OutlineParts does the
// cutting for one piece through Uncovered; OutlineEdges gathers the parts of all pieces and merges
// pairs through Joins until none fit. The tolerance below serves three purposes: distance off a
// line, gap bridged along a line, and length up to which a leftover part is dropped.
constexpr double kOnLine = 0.5;  // pixels

// The parts of the edge a -> b that no edge of another piece covers, as
// spans of the distance from a.
std::vector<std::pair<double, double>> Uncovered(Vec a, Vec b, const std::vector<Polygon>& pieces,
                                                 std::size_t own) {
  const double length = Distance(a, b);
  // An edge without length has no direction, and the division below would fail.
  if (length <= 0) return {};
  const Vec u{(b.x - a.x) / length, (b.y - a.y) / length};
  std::vector<std::pair<double, double>> covered;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (k == own) continue;
    const Polygon& piece = pieces[k];
    for (std::size_t j = 0; j < piece.size(); ++j) {
      const Vec c = piece[j];
      const Vec d = piece[(j + 1) % piece.size()];
      // Since u has length 1, this cross product is the distance of c from the line in pixels.
      if (std::fabs(u.x * (c.y - a.y) - u.y * (c.x - a.x)) > kOnLine) continue;
      if (std::fabs(u.x * (d.y - a.y) - u.y * (d.x - a.x)) > kOnLine) continue;
      double s = (c.x - a.x) * u.x + (c.y - a.y) * u.y;
      double t = (d.x - a.x) * u.x + (d.y - a.y) * u.y;
      // The other edge may run the opposite way, so its ends are put in order along u.
      if (s > t) std::swap(s, t);
      s = std::max(s, 0.0);
      t = std::min(t, length);
      // After clipping to the edge, a span wholly beyond either end has t <= s and drops out.
      if (t > s) covered.emplace_back(s, t);
    }
  }
  std::sort(covered.begin(), covered.end());
  std::vector<std::pair<double, double>> open;
  // Sweeps the sorted spans and keeps the gaps. With length 100 and spans (0, 40) and (30, 60),
  // reached goes to 40, then 60, and only (60, 100) stays open.
  double reached = 0;
  for (const auto& [s, t] : covered) {
    if (s > reached) open.emplace_back(reached, s);
    reached = std::max(reached, t);
  }
  if (reached < length) open.emplace_back(reached, length);
  return open;
}

// Stretches p to take in q when q lies on p's line and overlaps or nearly touches it; the result
// keeps p's direction. With p 100 long, a q from 100.3 to 150 joins into one run of 150, while a q
// starting at 101 is left apart.
int Joins(const Segment& p, const Segment& q, Segment* joined) {
  const double lp = SegmentLength(p);
  if (lp <= 0) return 0;
  const Vec u{(p.to.x - p.from.x) / lp, (p.to.y - p.from.y) / lp};
  auto off = [&](Vec v) { return std::fabs(u.x * (v.y - p.from.y) - u.y * (v.x - p.from.x)); };
  if (off(q.from) > kOnLine || off(q.to) > kOnLine) return 0;
  auto at = [&](Vec v) { return (v.x - p.from.x) * u.x + (v.y - p.from.y) * u.y; };
  double s = at(q.from);
  double t = at(q.to);
  if (s > t) std::swap(s, t);
  if (s > lp + kOnLine || t < -kOnLine) return 0;  // apart on the line
  const double lo = std::min(0.0, s);
  const double hi = std::max(lp, t);
  *joined =
      Segment{Vec{p.from.x + lo * u.x, p.from.y + lo * u.y}, Vec{p.from.x + hi * u.x, p.from.y + hi * u.y}};
  return 1;
}

}  // namespace

double SegmentLength(const Segment& s) {
  return Distance(s.from, s.to);
}

std::vector<Polygon> FigurePieces(const ShapeSet& set) {
  std::vector<Polygon> pieces;
  for (int k = 0; k < ShapeCount(set); ++k) {
    Polygon piece = PolygonOf(set.shapes[k]);
    // Skipped shapes close up the list, so an index into it need not be the shape's slot.
    if (piece.size() >= 3) pieces.push_back(piece);
  }
  return pieces;
}

std::vector<Segment> OutlineParts(const std::vector<Polygon>& pieces, std::size_t k) {
  std::vector<Segment> parts;
  const Polygon& piece = pieces[k];
  for (std::size_t j = 0; j < piece.size(); ++j) {
    const Vec a = piece[j];
    const Vec b = piece[(j + 1) % piece.size()];
    const double length = Distance(a, b);
    // An edge of length 0 yields no spans, so the division by length is never reached for it.
    for (const auto& [s, t] : Uncovered(a, b, pieces, k)) {
      if (t - s <= kOnLine) continue;  // rounding where two edges end
      const Vec u{(b.x - a.x) / length, (b.y - a.y) / length};
      parts.push_back(Segment{Vec{a.x + s * u.x, a.y + s * u.y}, Vec{a.x + t * u.x, a.y + t * u.y}});
    }
  }
  return parts;
}

std::vector<Segment> OutlineEdges(const std::vector<Polygon>& pieces) {
  std::vector<Segment> edges;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const std::vector<Segment> parts = OutlineParts(pieces, k);
    edges.insert(edges.end(), parts.begin(), parts.end());
  }
  // Each merge restarts the scan, because the longer edge may now meet one it was apart from
  // before. Every merge removes an edge, so the loop ends.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < edges.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < edges.size() && !merged; ++j) {
        Segment joined{};
        if (Joins(edges[i], edges[j], &joined)) {
          edges[i] = joined;
          edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
      }
    }
  }
  return edges;
}
