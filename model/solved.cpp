// SPDX-License-Identifier: MIT
#include "model/solved.h"

#include <cmath>

#include "geometry/polygon.h"

namespace {

// A row of the cover measure crosses a polygon of five vertices at most
// four times, so at most two spans a polygon.
constexpr int kMaxSpans = 2 * kMaxShapes;
// Vertices may sit a little off their Shape's after turns in floating point.
constexpr double kPoseSlack = 1.0;
// Rows are measured this far beyond the silhouette; a piece reaching further
// leaves more than kCoverSlack outside.
constexpr double kCoverMargin = 16.0;
// The most rows the cover is measured over. The seven pieces laid end to end
// span fewer than 1000 rows, so a taller silhouette is never covered, and a
// record's far-off coordinates cannot make the measure run long.
constexpr double kMaxCoverRows = 2048.0;

struct Span {
  double from;
  double to;
};

struct Spans {
  int n;
  Span s[kMaxSpans];
};

Vec VertexOf(const Shape& shape, int j) {
  return Vec{shape.vertices[j].x, shape.vertices[j].y};
}

int TargetVertex(int j, int shift, int way, int n) {
  return ((shift + way * j) % n + n) % n;
}

// 1 when the piece, its vertex j taken to the Shape's vertex shift + way*j,
// lies on the Shape: the turn that fits best is small enough, and after it
// every vertex lands on its partner.
int PoseFits(const Shape& piece, const Shape& target, int n, int shift, int way, Vec cp, Vec ct) {
  double dot = 0, cross = 0;
  for (int j = 0; j < n; ++j) {
    const Vec a = VertexOf(piece, j), b = VertexOf(target, TargetVertex(j, shift, way, n));
    const Vec p{a.x - cp.x, a.y - cp.y}, q{b.x - ct.x, b.y - ct.y};
    dot += p.x * q.x + p.y * q.y;
    cross += p.x * q.y - p.y * q.x;
  }
  const double turn = std::atan2(cross, dot);
  if (!(std::fabs(turn) <= kSolvedTurn)) return 0;
  const double c = std::cos(turn), s = std::sin(turn);
  for (int j = 0; j < n; ++j) {
    const Vec a = VertexOf(piece, j), b = VertexOf(target, TargetVertex(j, shift, way, n));
    const Vec p{a.x - cp.x, a.y - cp.y}, q{b.x - ct.x, b.y - ct.y};
    if (!(std::hypot(p.x * c - p.y * s - q.x, p.x * s + p.y * c - q.y) <= kPoseSlack)) return 0;
  }
  return 1;
}

// 1 when piece lies on target; vertex then maps its vertices onto target's.
int LiesOn(const Shape& piece, const Shape& target, std::int8_t* vertex) {
  const int n = VertexCount(piece);
  if (n < 3 || n != VertexCount(target)) return 0;
  const Vec cp = VertexMean(OutlineOf(piece)), ct = VertexMean(OutlineOf(target));
  if (!(Distance(cp, ct) <= kSolvedShift)) return 0;
  for (int way = 1; way >= -1; way -= 2) {
    for (int shift = 0; shift < n; ++shift) {
      if (!PoseFits(piece, target, n, shift, way, cp, ct)) continue;
      for (int j = 0; j < n; ++j) vertex[j] = static_cast<std::int8_t>(TargetVertex(j, shift, way, n));
      return 1;
    }
  }
  return 0;
}

struct Candidates {
  int pieces;
  int shapes;
  int fits[kMaxShapes][kMaxShapes];
  std::int8_t vertex[kMaxShapes][kMaxShapes][kMaxVertices];
};

// Gives pieces k onwards a Shape each, none taken twice; 1 when all got one.
int Assign(const Candidates& c, int k, int taken, std::int16_t* shape) {
  if (k == c.pieces) return 1;
  for (int t = 0; t < c.shapes; ++t) {
    if (!c.fits[k][t] || (taken & (1 << t))) continue;
    shape[k] = static_cast<std::int16_t>(t);
    if (Assign(c, k + 1, taken | (1 << t), shape)) return 1;
  }
  shape[k] = -1;
  return 0;
}

// The spans of one row inside a polygon, by the even-odd rule.
void RowSpans(const Shape& shape, double y, Spans& spans) {
  const int n = VertexCount(shape);
  double xs[kMaxVertices];
  int count = 0;
  for (int j = 0; j < n; ++j) {
    const Vec a = VertexOf(shape, j), b = VertexOf(shape, (j + 1) % n);
    if ((a.y <= y) == (b.y <= y)) continue;
    const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
    int i = count++;
    for (; i > 0 && xs[i - 1] > x; --i) xs[i] = xs[i - 1];
    xs[i] = x;
  }
  for (int i = 0; i + 1 < count && spans.n < kMaxSpans; i += 2) spans.s[spans.n++] = Span{xs[i], xs[i + 1]};
}

double Length(const Spans& spans) {
  double total = 0;
  for (int i = 0; i < spans.n; ++i) total += spans.s[i].to - spans.s[i].from;
  return total;
}

// Sorts the spans and merges those that overlap or meet.
void Merge(Spans& spans) {
  for (int i = 1; i < spans.n; ++i) {
    const Span s = spans.s[i];
    int j = i;
    for (; j > 0 && spans.s[j - 1].from > s.from; --j) spans.s[j] = spans.s[j - 1];
    spans.s[j] = s;
  }
  int out = 0;
  for (int i = 0; i < spans.n; ++i) {
    if (out > 0 && spans.s[i].from <= spans.s[out - 1].to) {
      if (spans.s[i].to > spans.s[out - 1].to) spans.s[out - 1].to = spans.s[i].to;
    } else {
      spans.s[out++] = spans.s[i];
    }
  }
  spans.n = out;
}

double Common(const Spans& a, const Spans& b) {
  double total = 0;
  for (int i = 0, j = 0; i < a.n && j < b.n;) {
    const double from = std::fmax(a.s[i].from, b.s[j].from);
    const double to = std::fmin(a.s[i].to, b.s[j].to);
    if (to > from) total += to - from;
    if (a.s[i].to < b.s[j].to) {
      ++i;
    } else {
      ++j;
    }
  }
  return total;
}

// The rows a set's Shapes span: 0 when it has none.
int RowRange(const ShapeSet& set, double* top, double* bottom) {
  *top = INFINITY;
  *bottom = -INFINITY;
  for (int k = 0; k < ShapeCount(set); ++k) {
    for (int j = 0; j < VertexCount(set.shapes[k]); ++j) {
      *top = std::fmin(*top, set.shapes[k].vertices[j].y);
      *bottom = std::fmax(*bottom, set.shapes[k].vertices[j].y);
    }
  }
  return *top <= *bottom ? 1 : 0;
}

double RowError(const ShapeSet& pieces, const ShapeSet& puzzle, double y) {
  Spans covered{}, figure{};
  for (int k = 0; k < ShapeCount(pieces); ++k) RowSpans(pieces.shapes[k], y, covered);
  for (int k = 0; k < ShapeCount(puzzle); ++k) RowSpans(puzzle.shapes[k], y, figure);
  const double stacked = Length(covered);
  Merge(covered);
  Merge(figure);
  const double cover = Length(covered), shape = Length(figure);
  return (cover + shape - 2 * Common(covered, figure)) + (stacked - cover);
}

}  // namespace

void MatchPieces(const ShapeSet& pieces, const ShapeSet& puzzle, PieceMatch* match) {
  Candidates c{};
  c.pieces = ShapeCount(pieces);
  c.shapes = ShapeCount(puzzle);
  for (int k = 0; k < c.pieces; ++k) {
    for (int t = 0; t < c.shapes; ++t)
      c.fits[k][t] = LiesOn(pieces.shapes[k], puzzle.shapes[t], c.vertex[k][t]);
  }
  for (int k = 0; k < kMaxShapes; ++k) match->shape[k] = -1;
  if (!Assign(c, 0, 0, match->shape)) {
    // No piece for every Shape: each piece the first free Shape it lies on.
    int taken = 0;
    for (int k = 0; k < c.pieces; ++k) {
      for (int t = 0; t < c.shapes && match->shape[k] < 0; ++t) {
        if (c.fits[k][t] && !(taken & (1 << t))) {
          match->shape[k] = static_cast<std::int16_t>(t);
          taken |= 1 << t;
        }
      }
    }
  }
  match->matched = 0;
  for (int k = 0; k < c.pieces; ++k) {
    if (match->shape[k] < 0) continue;
    ++match->matched;
    for (int j = 0; j < kMaxVertices; ++j) match->vertex[k][j] = c.vertex[k][match->shape[k]][j];
  }
}

double CoverError(const ShapeSet& pieces, const ShapeSet& puzzle, double limit) {
  double top, bottom, pieceTop, pieceBottom;
  if (!RowRange(puzzle, &top, &bottom)) return INFINITY;
  if (RowRange(pieces, &pieceTop, &pieceBottom) &&
      (pieceTop < top - kCoverMargin || pieceBottom > bottom + kCoverMargin)) {
    return INFINITY;
  }
  const double first = std::floor(top - kCoverMargin) + 0.5, end = bottom + kCoverMargin;
  if (!(end - first <= kMaxCoverRows)) return INFINITY;
  double error = 0;
  for (double y = first; y < end && error <= limit; y += 1.0) {
    // So far off that a row more is the same row: no pixel can be told apart.
    if (y + 1.0 == y) return INFINITY;
    error += RowError(pieces, puzzle, y);
  }
  return error;
}

int PuzzleSolved(const ShapeSet& pieces, const ShapeSet& puzzle, PieceMatch* match) {
  MatchPieces(pieces, puzzle, match);
  const int count = ShapeCount(pieces);
  if (count == 0 || ShapeCount(puzzle) == 0) return 0;
  if (match->matched == count && count == ShapeCount(puzzle)) return 1;
  return CoverError(pieces, puzzle, kCoverSlack) <= kCoverSlack ? 1 : 0;
}

int SnapPiece(Shape& piece, int k, const ShapeSet& puzzle, const PieceMatch& match) {
  if (k < 0 || k >= kMaxShapes || match.shape[k] < 0) return 0;
  const Shape& target = puzzle.shapes[match.shape[k]];
  int moved = 0;
  for (int j = 0; j < VertexCount(piece); ++j) {
    const GeoPoint& onto = target.vertices[match.vertex[k][j]];
    if (piece.vertices[j].x == onto.x && piece.vertices[j].y == onto.y) continue;
    piece.vertices[j].x = onto.x;
    piece.vertices[j].y = onto.y;
    moved = 1;
  }
  return moved;
}
