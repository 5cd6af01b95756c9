// Intersection, union and cover of banded lists of rectangles, each worked
// out in one sweep down both lists.
#include "platform/rects.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// The first rectangle from from on that reaches down to row. Rectangles in
// banded order are sorted by their bottom rows too; the one wanted is
// mostly among the next few, so it is looked for in steps that double
// before a search narrows it down.
const QRect* SkipAbove(const QRect* from, const QRect* to, int row) {
  const auto above = [](const QRect& rect, int y) { return rect.bottom() < y; };
  std::ptrdiff_t low = 0, step = 1;
  const std::ptrdiff_t size = to - from;
  while (low + step < size && above(from[low + step], row)) {
    low += step;
    step *= 2;
  }
  return std::lower_bound(from + low, from + std::min(low + step, size), row, above);
}

const QRect* BandEnd(const QRect* from, const QRect* to) {
  const QRect* end = from + 1;
  while (end != to && end->top() == from->top()) ++end;
  return end;
}

// Appends the runs both bands have, on the rows from top to bottom.
void IntersectBands(const QRect* i, const QRect* iEnd, const QRect* j, const QRect* jEnd, int top, int bottom,
                    std::vector<QRect>& out) {
  while (i != iEnd && j != jEnd) {
    const int left = std::max(i->left(), j->left());
    const int right = std::min(i->right(), j->right());
    if (left <= right) out.emplace_back(QPoint(left, top), QPoint(right, bottom));
    if (i->right() < j->right()) {
      ++i;
    } else {
      ++j;
    }
  }
}

bool SameRuns(const QRect* a, const QRect* b, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    if (a[k].left() != b[k].left() || a[k].right() != b[k].right()) return false;
  }
  return true;
}

// The bands of a list being written: a band just appended joins the one
// before when it has the same runs on the rows just above it.
struct BandJoiner {
  std::vector<QRect>& out;
  std::size_t previous = 0, previousEnd = 0;  // the band before, in out

  // The band appended from start on, on rows top to bottom.
  void Close(std::size_t start, int top, int bottom) {
    const std::size_t count = out.size() - start;
    if (count == 0) return;
    if (previousEnd - previous == count && out[previous].bottom() == top - 1 &&
        SameRuns(out.data() + previous, out.data() + start, count)) {
      for (std::size_t k = previous; k < previousEnd; ++k) out[k].setBottom(bottom);
      out.resize(start);
      return;
    }
    previous = start;
    previousEnd = out.size();
  }
};

// Appends a run to the band begun at start, joined to its last run when
// they overlap or touch.
void AddRun(std::vector<QRect>& out, std::size_t start, const QRect& run, int top, int bottom) {
  if (out.size() > start && run.left() <= out.back().right() + 1) {
    out.back().setRight(std::max(out.back().right(), run.right()));
  } else {
    out.emplace_back(QPoint(run.left(), top), QPoint(run.right(), bottom));
  }
}

// Whether every run of the inner band lies within one run of the outer.
bool RunsCovered(const QRect* outer, const QRect* outerEnd, const QRect* inner, const QRect* innerEnd) {
  for (; inner != innerEnd; ++inner) {
    while (outer != outerEnd && outer->right() < inner->left()) ++outer;
    if (outer == outerEnd || outer->left() > inner->left() || outer->right() < inner->right()) return false;
  }
  return true;
}

}  // namespace

bool Covers(const QRegion& outer, const QRegion& inner) {
  if (!outer.boundingRect().contains(inner.boundingRect())) return false;
  const QRect* a = outer.begin();
  const QRect* const aEnd = outer.end();
  const QRect* const bEnd = inner.end();
  for (const QRect* b = inner.begin(); b != bEnd;) {
    const QRect* bBand = BandEnd(b, bEnd);
    a = SkipAbove(a, aEnd, b->top());
    // The outer bands on the inner band's rows, one after the other with
    // no row left out.
    for (const QRect *at = a, *atBand = a;; at = atBand) {
      const int row = at == a ? b->top() : at[-1].bottom() + 1;
      if (at == aEnd || at->top() > row) return false;
      atBand = BandEnd(at, aEnd);
      if (!RunsCovered(at, atBand, b, bBand)) return false;
      if (at->bottom() >= b->bottom()) break;
    }
    b = bBand;
  }
  return true;
}

void IntersectRects(const QRect* a, const QRect* const aEnd, const QRect* b, const QRect* const bEnd,
                    std::vector<QRect>& out) {
  out.clear();
  BandJoiner bands{out};
  while (a != aEnd && b != bEnd) {
    if (a->bottom() < b->top()) {
      a = SkipAbove(a, aEnd, b->top());
      continue;
    }
    if (b->bottom() < a->top()) {
      b = SkipAbove(b, bEnd, a->top());
      continue;
    }
    const QRect* aBand = BandEnd(a, aEnd);
    const QRect* bBand = BandEnd(b, bEnd);
    const int top = std::max(a->top(), b->top());
    const int bottom = std::min(a->bottom(), b->bottom());
    // Bands that lie side by side have no run in common.
    if (a->left() <= bBand[-1].right() && b->left() <= aBand[-1].right()) {
      const std::size_t start = out.size();
      IntersectBands(a, aBand, b, bBand, top, bottom, out);
      bands.Close(start, top, bottom);
    }
    const int aBottom = a->bottom(), bBottom = b->bottom();
    if (aBottom <= bBottom) a = aBand;
    if (bBottom <= aBottom) b = bBand;
  }
}

void IntersectRects(const QRegion& first, const QRegion& second, std::vector<QRect>& out) {
  out.clear();
  if (first.isEmpty() || second.isEmpty() || !first.boundingRect().intersects(second.boundingRect())) return;
  IntersectRects(first.begin(), first.end(), second.begin(), second.end(), out);
}

void UniteRects(const QRect* a, const QRect* const aEnd, const QRect* b, const QRect* const bEnd,
                std::vector<QRect>& out) {
  out.clear();
  BandJoiner bands{out};
  constexpr int kNone = std::numeric_limits<int>::max();
  int row = std::numeric_limits<int>::min();  // the first row not yet written
  while (a != aEnd || b != bEnd) {
    // The rows from top to bottom lie in the same band of each region, or
    // between two of its bands.
    const int aTop = a != aEnd ? std::max(a->top(), row) : kNone;
    const int bTop = b != bEnd ? std::max(b->top(), row) : kNone;
    const int top = std::min(aTop, bTop);
    const bool inA = aTop == top, inB = bTop == top;
    const int bottom = std::min(inA ? a->bottom() : aTop - 1, inB ? b->bottom() : bTop - 1);
    const QRect* aBand = inA ? BandEnd(a, aEnd) : a;
    const QRect* bBand = inB ? BandEnd(b, bEnd) : b;
    const std::size_t start = out.size();
    for (const QRect *i = a, *j = b; i != aBand || j != bBand;) {
      const bool fromA = j == bBand || (i != aBand && i->left() <= j->left());
      AddRun(out, start, fromA ? *i++ : *j++, top, bottom);
    }
    bands.Close(start, top, bottom);
    row = bottom + 1;
    if (inA && a->bottom() == bottom) a = aBand;
    if (inB && b->bottom() == bottom) b = bBand;
  }
}

QRegion RegionOfRects(const std::vector<QRect>& rects) {
  QRegion region;
  if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}
}  // namespace platform
