// The intersection of two banded lists of rectangles.
#include "platform/rects.h"

#include <algorithm>

namespace platform {

void IntersectRects(const QRect* a, const QRect* const aEnd, const QRect* b, const QRect* const bEnd,
                    std::vector<QRect>& out) {
  out.clear();
  std::size_t previous = 0, previousEnd = 0;  // the band before, in out
  // Rectangles in banded order are sorted by their bottom rows too: the
  // bands of one region that end above the other's next band are skipped
  // in one search.
  const auto skipAbove = [](const QRect* from, const QRect* to, int row) {
    return std::lower_bound(from, to, row, [](const QRect& rect, int y) { return rect.bottom() < y; });
  };
  while (a != aEnd && b != bEnd) {
    if (a->bottom() < b->top()) {
      a = skipAbove(a, aEnd, b->top());
      continue;
    }
    if (b->bottom() < a->top()) {
      b = skipAbove(b, bEnd, a->top());
      continue;
    }
    const QRect* aBand = a;
    while (aBand != aEnd && aBand->top() == a->top()) ++aBand;
    const QRect* bBand = b;
    while (bBand != bEnd && bBand->top() == b->top()) ++bBand;
    const int top = std::max(a->top(), b->top());
    const int bottom = std::min(a->bottom(), b->bottom());
    if (top <= bottom) {
      const std::size_t start = out.size();
      for (const QRect *i = a, *j = b; i != aBand && j != bBand;) {
        const int left = std::max(i->left(), j->left());
        const int right = std::min(i->right(), j->right());
        if (left <= right) out.emplace_back(QPoint(left, top), QPoint(right, bottom));
        if (i->right() < j->right()) {
          ++i;
        } else {
          ++j;
        }
      }
      const std::size_t count = out.size() - start;
      bool joined = false;
      if (count > 0 && previousEnd - previous == count && out[previous].bottom() == top - 1) {
        joined = true;
        for (std::size_t k = 0; k < count && joined; ++k) {
          joined = out[previous + k].left() == out[start + k].left() &&
                   out[previous + k].right() == out[start + k].right();
        }
      }
      if (joined) {
        for (std::size_t k = 0; k < count; ++k) out[previous + k].setBottom(bottom);
        out.resize(start);
      } else if (count > 0) {
        previous = start;
        previousEnd = out.size();
      }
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

QRegion RegionOfRects(const std::vector<QRect>& rects) {
  QRegion region;
  if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}
}  // namespace platform
