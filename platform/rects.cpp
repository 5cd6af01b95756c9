// SPDX-License-Identifier: MIT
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
  if (from == to || !above(*from, row)) return from;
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

namespace {

// The runs of the band at from, on the rows from top down to its bottom, or
// down to the row above stop where that comes first.
const QRect* AddBand(const QRect* from, const QRect* to, int top, int stop, BandJoiner& bands) {
  const QRect* band = BandEnd(from, to);
  const int bottom = std::min(from->bottom(), stop - 1);
  const std::size_t start = bands.out.size();
  for (const QRect* run = from; run != band; ++run) AddRun(bands.out, start, *run, top, bottom);
  bands.Close(start, top, bottom);
  return bottom == from->bottom() ? band : from;
}

// Copies the rectangles of the list from from that lie wholly above row,
// the first band joined to the last one written where it can be.
const QRect* CopyAbove(const QRect* from, const QRect* to, int row, BandJoiner& bands) {
  const QRect* stop = SkipAbove(from, to, row);
  if (stop == from) return from;
  if (!bands.out.empty()) from = AddBand(from, to, from->top(), row, bands);
  if (stop == from) return from;
  bands.out.insert(bands.out.end(), from, stop);
  bands.previousEnd = bands.out.size();
  bands.previous = bands.previousEnd - 1;
  while (bands.previous > 0 && bands.out[bands.previous - 1].top() == bands.out.back().top())
    --bands.previous;
  return stop;
}

}  // namespace

void UniteRects(const QRect* a, const QRect* const aEnd, const QRect* b, const QRect* const bEnd,
                std::vector<QRect>& out) {
  out.clear();
  BandJoiner bands{out};
  // The rows where only one of the lists has rectangles are the list's own,
  // copied as they are; only where both have rows are the runs merged.
  if (a != aEnd && b != bEnd) {
    if (a->top() < b->top()) a = CopyAbove(a, aEnd, b->top(), bands);
    if (a != aEnd && b->top() < a->top()) b = CopyAbove(b, bEnd, a->top(), bands);
  }
  int row = std::numeric_limits<int>::min();  // the first row not yet written
  while (a != aEnd && b != bEnd) {
    // The rows from top to bottom lie in the same band of each list, or
    // between two of its bands.
    const int aTop = std::max(a->top(), row), bTop = std::max(b->top(), row);
    const int top = std::min(aTop, bTop);
    if (aTop != bTop) {
      // One list alone, down to the other's next band.
      if (aTop < bTop) {
        a = AddBand(a, aEnd, top, bTop, bands);
      } else {
        b = AddBand(b, bEnd, top, aTop, bands);
      }
      row = out.back().bottom() + 1;
      continue;
    }
    const int bottom = std::min(a->bottom(), b->bottom());
    const QRect* aBand = BandEnd(a, aEnd);
    const QRect* bBand = BandEnd(b, bEnd);
    const std::size_t start = out.size();
    for (const QRect *i = a, *j = b; i != aBand || j != bBand;) {
      const bool fromA = j == bBand || (i != aBand && i->left() <= j->left());
      AddRun(out, start, fromA ? *i++ : *j++, top, bottom);
    }
    bands.Close(start, top, bottom);
    row = bottom + 1;
    if (a->bottom() == bottom) a = aBand;
    if (b->bottom() == bottom) b = bBand;
  }
  // What is left of one list: its band cut at row, then the rest as it is.
  const QRect* rest = a != aEnd ? a : b;
  const QRect* const restEnd = a != aEnd ? aEnd : bEnd;
  if (rest == restEnd) return;
  rest = AddBand(rest, restEnd, std::max(rest->top(), row), std::numeric_limits<int>::max(), bands);
  out.insert(out.end(), rest, restEnd);
}

QRegion RegionOfRects(const std::vector<QRect>& rects) {
  QRegion region;
  if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}
}  // namespace platform
