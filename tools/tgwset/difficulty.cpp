// SPDX-License-Identifier: MIT
// The difficulty of a figure. A piece is given away when more than half of
// its edge is outline, so that the silhouette shows where it goes; the
// others have to be found. The measure counts the hidden pieces first, then
// the turned ones, and the share of edge inside the figure breaks ties.
#include "tools/tgwset/difficulty.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/tgwset/figure.h"
#include "tools/tgwset/outline.h"
#include "tools/tgwset/pieces.h"

namespace {

// Directions closer than this are one (degrees).
constexpr double kSameDirection = 1.0;

// The direction, in degrees modulo 90, of the piece's edge whose length is
// nearest a whole number of units: a triangle's legs on the lattice of the
// small one, the square's sides, the parallelogram's short sides, the medium
// triangle's long side.
double LatticeDirection(const Polygon& piece) {
  double best = INFINITY;
  double direction = 0;
  for (std::size_t j = 0; j < piece.size(); ++j) {
    const Vec a = piece[j];
    const Vec b = piece[(j + 1) % piece.size()];
    const double units = Distance(a, b) / kUnit;
    const double off = std::fabs(units - std::round(units));
    if (off < best) {
      best = off;
      direction = std::fmod(std::atan2(b.y - a.y, b.x - a.x) * 45.0 / std::atan(1.0) + 360.0, 90.0);
    }
  }
  return direction;
}

double DirectionApart(double a, double b) {
  const double apart = std::fabs(a - b);
  return std::min(apart, 90.0 - apart);
}

// The pieces that stand turned against the direction most pieces share.
int TurnedPieces(const std::vector<Polygon>& pieces) {
  std::vector<double> directions;
  for (const Polygon& piece : pieces) directions.push_back(LatticeDirection(piece));
  int most = 0;
  for (double d : directions) {
    const int alike = static_cast<int>(std::count_if(directions.begin(), directions.end(), [&](double e) {
      return DirectionApart(d, e) < kSameDirection;
    }));
    most = std::max(most, alike);
  }
  return static_cast<int>(directions.size()) - most;
}

}  // namespace

Difficulty DifficultyOf(const ShapeSet& set) {
  const std::vector<Polygon> pieces = FigurePieces(set);
  Difficulty result{};
  double edge = 0;
  double outer = 0;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    double perimeter = 0;
    for (std::size_t j = 0; j < pieces[k].size(); ++j)
      perimeter += Distance(pieces[k][j], pieces[k][(j + 1) % pieces[k].size()]);
    double outline = 0;
    for (const Segment& part : OutlineParts(pieces, k)) outline += SegmentLength(part);
    result.givenAway += outline > perimeter / 2;
    edge += perimeter;
    outer += outline;
  }
  result.turned = TurnedPieces(pieces);
  result.innerShare = edge > 0 ? 1 - outer / edge : 0;
  result.score = 10.0 * (kPieceCount - result.givenAway) + result.turned + result.innerShare;
  return result;
}
