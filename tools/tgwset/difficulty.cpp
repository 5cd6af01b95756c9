// The difficulty of a figure. A piece is given away when more than half of
// its edge is outline, so that the silhouette shows where it goes; the
// others have to be found. The measure counts the hidden pieces first, then
// the turned ones, and the share of edge inside the figure breaks ties.
#include "tools/tgwset/difficulty.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/tgwset/figure.h"
#include "tools/tgwset/pieces.h"

namespace {

// Edges closer than this to one line lie on it (pixels).
constexpr double kOnLine = 0.5;
// Directions closer than this are one (degrees).
constexpr double kSameDirection = 1.0;

double Length(Vec a, Vec b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// How much of the edge a -> b the other pieces' edges cover.
double CoveredLength(Vec a, Vec b, const std::vector<Polygon>& pieces, std::size_t own) {
  const double length = Length(a, b);
  if (length <= 0) return 0;
  const Vec u{(b.x - a.x) / length, (b.y - a.y) / length};
  std::vector<std::pair<double, double>> spans;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (k == own) continue;
    const Polygon& piece = pieces[k];
    for (std::size_t j = 0; j < piece.size(); ++j) {
      const Vec c = piece[j];
      const Vec d = piece[(j + 1) % piece.size()];
      const double offC = u.x * (c.y - a.y) - u.y * (c.x - a.x);
      const double offD = u.x * (d.y - a.y) - u.y * (d.x - a.x);
      if (std::fabs(offC) > kOnLine || std::fabs(offD) > kOnLine) continue;
      double s = (c.x - a.x) * u.x + (c.y - a.y) * u.y;
      double t = (d.x - a.x) * u.x + (d.y - a.y) * u.y;
      if (s > t) std::swap(s, t);
      s = std::max(s, 0.0);
      t = std::min(t, length);
      if (t > s) spans.emplace_back(s, t);
    }
  }
  std::sort(spans.begin(), spans.end());
  double covered = 0;
  double reached = 0;
  for (const auto& [s, t] : spans) {
    if (t <= reached) continue;
    covered += t - std::max(s, reached);
    reached = t;
  }
  return covered;
}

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
    const double units = Length(a, b) / kUnit;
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
  std::vector<Polygon> pieces;
  for (int k = 0; k < ShapeCount(set); ++k) {
    Polygon piece = PolygonOf(set.shapes[k]);
    if (piece.size() >= 3) pieces.push_back(piece);
  }
  Difficulty result{};
  double edge = 0;
  double inner = 0;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    double perimeter = 0;
    double covered = 0;
    for (std::size_t j = 0; j < pieces[k].size(); ++j) {
      const Vec a = pieces[k][j];
      const Vec b = pieces[k][(j + 1) % pieces[k].size()];
      perimeter += Length(a, b);
      covered += CoveredLength(a, b, pieces, k);
    }
    result.givenAway += perimeter - covered > perimeter / 2;
    edge += perimeter;
    inner += covered;
  }
  result.turned = TurnedPieces(pieces);
  result.innerShare = edge > 0 ? inner / edge : 0;
  result.score = 10.0 * (kPieceCount - result.givenAway) + result.turned + result.innerShare;
  return result;
}
