// SPDX-License-Identifier: MIT
// The puzzle rules, measured on the fixed-size outlines of geometry/polygon.h.
#include "model/validate.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "geometry/polygon.h"
#include "model/layout.h"
#include "platform/win16.h"

namespace {

// Both tables run by slot, and CheckPiece compares the Shape in slot k with Shape k of the
// starting layout, so their order has to stay that of PlaceInitialLayout.
const int slotVertices[kPuzzlePieces] = {3, 3, 3, 4, 3, 4, 3};
// The titles stay untranslated here: FaultText prints them as they stand for the tool and passes
// them through TranslateText for the status line.
const char* const slotTitles[kPuzzlePieces] = {
    TranslatableText("large triangle"),  TranslatableText("large triangle"),
    TranslatableText("medium triangle"), TranslatableText("parallelogram"),
    TranslatableText("small triangle"),  TranslatableText("square"),
    TranslatableText("small triangle")};

// Projects p onto the line through a and b and clamps the foot to the segment. With a (0, 0), b
// (10, 0) and p (13, 4), t is 1.3, is cut to 1, and the distance is 5, measured from b. A segment
// of no length takes t = 0, which avoids a division by zero and measures from a.
double PointSegmentDistance(Vec p, Vec a, Vec b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return Distance(p, Vec{a.x + t * dx, a.y + t * dy});
}

// Counts only a proper crossing, where each segment has its ends strictly on opposite sides of the
// other. An end lying on the other segment gives a zero product and so 0 here; SegmentDistance
// still finds that contact through its point distances.
int SegmentsCross(Vec a, Vec b, Vec c, Vec d) {
  const double d1 = Cross(c, d, a);
  const double d2 = Cross(c, d, b);
  const double d3 = Cross(a, b, c);
  const double d4 = Cross(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)) ? 1 : 0;
}

// When two segments do not cross, the shortest way between them starts at an end of one of them,
// so the four end-to-segment distances are enough.
double SegmentDistance(Vec a, Vec b, Vec c, Vec d) {
  if (SegmentsCross(a, b, c, d)) return 0.0;
  return std::fmin(std::fmin(PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d)),
                   std::fmin(PointSegmentDistance(c, a, b), PointSegmentDistance(d, a, b)));
}

// Shortest distance between the boundaries of two polygons (0 when they cross).
double BoundaryDistance(const Outline& a, const Outline& b) {
  // Stays infinite when either outline has no edges. A polygon wholly inside another also gets a
  // distance above 0, which is why CheckPuzzle looks at the overlap as well.
  double best = INFINITY;
  for (int i = 0; i < a.n; ++i) {
    for (int j = 0; j < b.n; ++j) {
      best = std::fmin(best, SegmentDistance(a.v[i], a.v[(i + 1) % a.n], b.v[j], b.v[(j + 1) % b.n]));
    }
  }
  return best;
}

// The starting layout, as the game lays it out.
const ShapeSet& LayoutPieces() {
  // Built on the first call and kept, so every later check measures against the same reference.
  static const ShapeSet layout = [] {
    ShapeSet pieces{};
    PlaceInitialLayout(&pieces);
    return pieces;
  }();
  return layout;
}

// Writes the side lengths in vertex order, as in "30.00 40.00 50.00". snprintf returns the length
// it wanted, not what fitted, so used can pass size; the loop's test then stops before size - used
// turns negative and is taken as a huge buffer size.
void SidesText(const Outline& p, char* text, int size) {
  int used = 0;
  text[0] = '\0';
  for (int i = 0; i < p.n && used < size; ++i) {
    used +=
        std::snprintf(text + used, size - used, "%s%.2f", i ? " " : "", Distance(p.v[i], p.v[(i + 1) % p.n]));
  }
}

// Collects faults; counts them all, keeps the first capacity.
struct FaultList {
  PuzzleFault* faults;
  int capacity;
  // Goes on past capacity, so it is the number of faults found and not the number stored.
  int count;
};

// Past capacity the fault goes into a shared spare that the next surplus one overwrites, so
// callers can fill in the detail without asking whether there was room. With capacity 0 the faults
// array is never touched.
PuzzleFault* Add(FaultList& list, PuzzleFaultKind kind, int piece, int other) {
  static PuzzleFault spare;
  PuzzleFault* fault = list.count < list.capacity ? &list.faults[list.count] : &spare;
  ++list.count;
  fault->kind = kind;
  fault->piece = static_cast<std::int16_t>(piece);
  fault->other = static_cast<std::int16_t>(other);
  fault->detail[0] = '\0';
  return fault;
}

// The faults of one piece on its own; 1 when it is fit to be measured
// against the others.
int CheckPiece(const Shape& shape, int k, FaultList& list, Outline* outline) {
  const char* title = slotTitles[k];
  // Has to come first: a count equal to the slot's 3 or 4 keeps the loops below within the
  // vertices in use.
  if (shape.count != slotVertices[k]) {
    PuzzleFault* f = Add(list, kFaultVertexCount, k, -1);
    std::snprintf(f->detail, sizeof f->detail, "has %d vertices, the %s has %d", shape.count, title,
                  slotVertices[k]);
    return 0;
  }
  // Goes through all vertices, so each bad one gets its own fault, with the vertex number stored
  // in other.
  int finite = 1;
  for (int j = 0; j < shape.count; ++j) {
    if (std::isfinite(shape.vertices[j].x) && std::isfinite(shape.vertices[j].y)) continue;
    PuzzleFault* f = Add(list, kFaultNotFinite, k, j);
    std::snprintf(f->detail, sizeof f->detail, "vertex %d has a coordinate that is not a finite number", j);
    finite = 0;
  }
  // NaN would slip through the bounds test further down, since every comparison with it is false.
  if (!finite) return 0;
  *outline = OutlineOf(shape);
  const Outline reference = OutlineOf(LayoutPieces().shapes[k]);
  if (!Congruent(*outline, reference, kLengthTolerance)) {
    char sides[64], expected[64];
    SidesText(*outline, sides, sizeof sides);
    SidesText(reference, expected, sizeof expected);
    PuzzleFault* f = Add(list, kFaultWrongPiece, k, -1);
    std::snprintf(f->detail, sizeof f->detail,
                  "is not congruent to the %s of the starting layout (sides %s, expected %s)", title, sides,
                  expected);
    return 0;
  }
  // One fault a piece is enough, hence the break. The piece still counts as fit, because its shape
  // is right and its overlaps and contacts can be measured. A vertex exactly on a bound is inside.
  for (int j = 0; j < outline->n; ++j) {
    const Vec p = outline->v[j];
    if (p.x < kBoundLeft || p.x > kBoundRight || p.y < kBoundTop || p.y > kBoundBottom) {
      PuzzleFault* f = Add(list, kFaultOutside, k, -1);
      std::snprintf(f->detail, sizeof f->detail,
                    "lies outside x 140 to 630, y 10 to 470 (vertex at %.2f, %.2f)", p.x, p.y);
      break;
    }
  }
  return 1;
}

// Follows the links to the piece that points to itself, which stands for the whole group. The
// links form no loop because CheckPuzzle only ever links one root to another.
int Root(const int* group, int k) {
  while (group[k] != k) k = group[k];
  return k;
}

// The figure is one piece of card: every piece must be reachable from every
// other through pieces that share at least a point.
void CheckConnected(const int* group, FaultList& list) {
  int size[kPuzzlePieces] = {};
  for (int k = 0; k < kPuzzlePieces; ++k) ++size[Root(group, k)];
  // The largest group is taken as the figure and the pieces outside it are reported. With groups
  // {0, 1, 2} and {3, 4, 5, 6}, pieces 0, 1 and 2 get the fault. Only a strictly larger group
  // takes over, so a tie goes to the group holding the lowest piece number.
  int main = Root(group, 0);
  for (int k = 0; k < kPuzzlePieces; ++k) {
    if (size[Root(group, k)] > size[main]) main = Root(group, k);
  }
  for (int k = 0; k < kPuzzlePieces; ++k) {
    if (Root(group, k) == main) continue;
    PuzzleFault* f = Add(list, kFaultApart, k, -1);
    std::snprintf(f->detail, sizeof f->detail, "does not touch the rest of the figure");
  }
}

}  // namespace

const char* PieceTitle(int slot) {
  return slot >= 0 && slot < kPuzzlePieces ? slotTitles[slot] : TranslatableText("shape");
}

int CheckPuzzle(const ShapeSet& set, PuzzleFault* faults, int capacity) {
  FaultList list{faults, capacity, 0};
  // The loops below read all seven slots, so a wrong count ends the check here; other carries the
  // count for FaultText.
  if (set.count != kPuzzlePieces) {
    PuzzleFault* f = Add(list, kFaultShapeCount, -1, set.count);
    std::snprintf(f->detail, sizeof f->detail, "holds %d shapes, a puzzle has %d", set.count, kPuzzlePieces);
    return list.count;
  }
  Outline pieces[kPuzzlePieces] = {};
  int usable[kPuzzlePieces] = {};
  int allUsable = 1;
  for (int k = 0; k < kPuzzlePieces; ++k) {
    usable[k] = CheckPiece(set.shapes[k], k, list, &pieces[k]);
    allUsable &= usable[k];
  }
  int group[kPuzzlePieces];
  // Each piece starts as a group of its own; pairs that touch are merged below.
  for (int k = 0; k < kPuzzlePieces; ++k) group[k] = k;
  for (int i = 0; i < kPuzzlePieces; ++i) {
    for (int j = i + 1; j < kPuzzlePieces; ++j) {
      if (!usable[i] || !usable[j]) continue;
      const double overlap = ConvexOverlapArea(pieces[i], pieces[j]);
      if (overlap > kOverlapArea) {
        PuzzleFault* f = Add(list, kFaultOverlap, i, j);
        std::snprintf(f->detail, sizeof f->detail, "overlaps piece %d by %.1f square pixels", j, overlap);
      }
      // Any overlap joins two pieces, even one too small to be a fault: 0.6 square pixels reports
      // nothing yet connects them. It also joins a piece lying inside another, whose boundaries
      // may be far apart.
      if (overlap > 0 || BoundaryDistance(pieces[i], pieces[j]) <= kTouchDistance) {
        group[Root(group, j)] = Root(group, i);
      }
    }
  }
  if (allUsable) CheckConnected(group, list);  // connection is judged on whole records only
  return list.count;
}

void FaultText(int style, const PuzzleFault& fault, char* text, int size) {
  if (style == kFaultForTool) {
    if (fault.piece < 0) {
      std::snprintf(text, size, "%s", fault.detail);
    } else {
      std::snprintf(text, size, "piece %d (%s): %s", fault.piece, PieceTitle(fault.piece), fault.detail);
    }
    return;
  }
  // Handled before the piece is looked up, since this fault has -1 for its piece.
  if (fault.kind == kFaultShapeCount) {
    std::snprintf(text, size, TranslateText("%d Shapes where a puzzle has %d pieces"), fault.other,
                  kPuzzlePieces);
    return;
  }
  // The status line's text, in the player's language.
  const int k = fault.piece;
  const char* title = TranslateText(PieceTitle(k));
  switch (fault.kind) {
    case kFaultOverlap:
      std::snprintf(text, size, TranslateText("pieces %d and %d overlap"), k, fault.other);
      break;
    case kFaultApart:
      std::snprintf(text, size, TranslateText("piece %d (%s) does not touch the rest of the figure"), k,
                    title);
      break;
    case kFaultWrongPiece:
      std::snprintf(text, size, TranslateText("piece %d is not the %s"), k, title);
      break;
    case kFaultOutside:
      std::snprintf(text, size, TranslateText("piece %d (%s) lies outside x 140 to 630, y 10 to 470"), k,
                    title);
      break;
    case kFaultNotFinite:
      std::snprintf(text, size, TranslateText("piece %d (%s) has a coordinate that is not a number"), k,
                    title);
      break;
    // Of the declared kinds, only kFaultVertexCount arrives here.
    default:  // the detail is the tool's, in English
      std::snprintf(text, size, TranslateText("piece %d (%s) %s"), k, title, fault.detail);
      break;
  }
}

// Returns the first problem met. Each count is checked before it bounds a loop over the arrays.
int RecordProblemOf(const ShapeSet& set) {
  if (set.count < 0 || set.count > kMaxShapes) return kRecordShapeCount;
  // An inside-out box: the first vertex sets both corners, and a box still inverted after the
  // loops means there was no vertex.
  Vec low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
  for (int k = 0; k < set.count; ++k) {
    const Shape& shape = set.shapes[k];
    if (shape.count < 0 || shape.count > kMaxVertices) return kRecordVertexCount;
    for (int j = 0; j < shape.count; ++j) {
      const Vec p{shape.vertices[j].x, shape.vertices[j].y};
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return kRecordNotFinite;
      low = Vec{std::fmin(low.x, p.x), std::fmin(low.y, p.y)};
      high = Vec{std::fmax(high.x, p.x), std::fmax(high.y, p.y)};
    }
  }
  if (low.x > high.x) return kRecordSound;  // nothing in use
  // The largest distance from 0 to the left, right, top or bottom. Size and position are judged
  // apart: a figure from x 1000 to 1600 is 600 wide and passes, although it lies off the board.
  const double farthest = std::fmax(std::fmax(-low.x, high.x), std::fmax(-low.y, high.y));
  if (farthest > kPixelLimit || high.x - low.x > kBoardExtentX || high.y - low.y > kBoardExtentY)
    return kRecordBeyondBoard;
  return kRecordSound;
}
