// SPDX-License-Identifier: MIT
#include "platform/scan.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

// Crossings the toolkit's polygon scan keeps in one block.
constexpr int kPointBlock = 200;

// The crossings of every row, row after row: those of row r lie at
// x[start[r]] up to x[start[r + 1]].
struct Crossings {
  std::vector<int> start;
  std::vector<int> x;
};

// The crossings of the edge from a to b (a above b) with its rows, from
// a's row down: on row y the first pixel at or right of the edge, a.x plus
// (y - a.y) * dx / dy rounded up, stepped from row to row without a
// division.
template <typename Visit>
void WalkEdge(const QPoint& a, const QPoint& b, Visit&& visit) {
  const int dx = b.x() - a.x(), dy = b.y() - a.y();
  int step = dx / dy, carry = dx % dy;
  if (carry < 0) {
    carry += dy;
    --step;
  }
  int whole = 0, part = 0;  // (y - a.y) * dx / dy, rounded down, and what is left of it
  for (int y = a.y(); y < b.y(); ++y) {
    visit(y, a.x() + whole + (part > 0 ? 1 : 0));
    whole += step;
    part += carry;
    if (part >= dy) {
      part -= dy;
      ++whole;
    }
  }
}

void CollectCrossings(const QPolygon& polygon, int top, int rows, Crossings& out) {
  out.start.assign(static_cast<std::size_t>(rows) + 1, 0);
  const int count = static_cast<int>(polygon.size());
  const auto forEachEdge = [&](auto&& visit) {
    for (int i = 0; i < count; ++i) {
      QPoint a = polygon[i];
      QPoint b = polygon[i + 1 == count ? 0 : i + 1];
      if (a.y() == b.y()) continue;  // a level edge crosses no row
      if (a.y() > b.y()) std::swap(a, b);
      visit(a, b);
    }
  };
  // How many edges cross each row, as differences first.
  forEachEdge([&](const QPoint& a, const QPoint& b) {
    ++out.start[static_cast<std::size_t>(a.y() - top)];
    --out.start[static_cast<std::size_t>(b.y() - top)];
  });
  int crossing = 0, total = 0;
  for (int& s : out.start) {
    crossing += s;
    s = total;
    total += crossing;
  }
  out.x.resize(static_cast<std::size_t>(total));
  static std::vector<int> filled;
  filled.assign(out.start.begin(), out.start.end() - 1);
  forEachEdge([&](const QPoint& a, const QPoint& b) {
    WalkEdge(a, b, [&](int y, int x) { out.x[static_cast<std::size_t>(filled[y - top]++)] = x; });
  });
}

// A row holds a few crossings, one an edge: sorted in place.
void SortRow(int* first, int* last) {
  for (int* i = first + 1; i < last; ++i) {
    const int x = *i;
    int* j = i;
    for (; j > first && j[-1] > x; --j) *j = j[-1];
    *j = x;
  }
}

// Appends the runs of one row, from its sorted crossings, to rects: pairs,
// the empty ones left out and touching ones joined.
void AddRuns(const int* x, const int* end, int y, std::vector<QRect>& rects, std::size_t from) {
  for (; x + 1 < end; x += 2) {
    if (x[0] == x[1]) continue;
    if (rects.size() > from && rects.back().left() + rects.back().width() == x[0]) {
      rects.back().setRight(x[1] - 1);
    } else {
      rects.emplace_back(x[0], y, x[1] - x[0], 1);
    }
  }
}

bool SameRuns(const QRect* a, const QRect* b, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    if (a[k].left() != b[k].left() || a[k].right() != b[k].right()) return false;
  }
  return true;
}

}  // namespace

QRegion EvenOddRegion(const QPolygon& polygon) {
  if (polygon.size() < 3) return QRegion();
  int top = polygon[0].y(), bottom = polygon[0].y();
  for (const QPoint& p : polygon) {
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  }
  static Crossings crossings;
  static std::vector<QRect> rects;
  CollectCrossings(polygon, top, bottom - top, crossings);
  rects.clear();
  std::size_t band = 0, bandEnd = 0;  // the rectangles of the last band
  int bandBottom = 0;
  // Runs of one row, or of one piece of it: they join the band above when
  // they are its runs on the next row, else begin a band.
  const auto addRuns = [&](const int* first, const int* last, int y) {
    const std::size_t mark = rects.size();
    AddRuns(first, last, y, rects, mark);
    const std::size_t count = rects.size() - mark;
    if (count == 0) return;
    if (mark > 0 && bandBottom == y - 1 && bandEnd - band == count &&
        SameRuns(rects.data() + band, rects.data() + mark, count)) {
      rects.resize(mark);
      bandBottom = y;
      return;
    }
    for (std::size_t k = band; k < bandEnd; ++k) rects[k].setBottom(bandBottom);
    band = mark;
    bandEnd = rects.size();
    bandBottom = y;
  };
  const bool wholeBlocks = crossings.x.size() % kPointBlock == 0;
  for (int row = 0; row < bottom - top; ++row) {
    const int start = crossings.start[static_cast<std::size_t>(row)];
    const int end = crossings.start[static_cast<std::size_t>(row) + 1];
    int* x = crossings.x.data();
    SortRow(x + start, x + end);
    // When its crossings fill whole blocks of points, the toolkit hands a
    // row that straddles two blocks on in two pieces, and a piece never
    // joins the piece before it. Its rectangles are kept, piece for piece,
    // so that regions built either way compare equal.
    int from = start;
    for (int cut = (start / kPointBlock + 1) * kPointBlock; wholeBlocks && cut < end; cut += kPointBlock) {
      addRuns(x + from, x + cut, top + row);
      from = cut;
    }
    addRuns(x + from, x + end, top + row);
  }
  for (std::size_t k = band; k < bandEnd; ++k) rects[k].setBottom(bandBottom);
  QRegion region;
  if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

}  // namespace platform
