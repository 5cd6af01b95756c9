// SPDX-License-Identifier: MIT
// The frame band of a region, the one-pixel band worked out on the region's
// own bands and their runs.
#include "platform/frameband.h"

#include <algorithm>

#include "platform/spans.h"

namespace platform {

QRegion FrameBand(const QRegion& region, int width, int height) {
  QRegion inner = region;
  for (int dx = 1; dx <= width; ++dx) inner &= region.translated(dx, 0) & region.translated(-dx, 0);
  for (int dy = 1; dy <= height; ++dy) inner &= region.translated(0, dy) & region.translated(0, -dy);
  return region - inner;
}

namespace {

// Cuts rectangles in banded order down to the rows from top to bottom.
void CropRows(std::vector<QRect>& rects, int top, int bottom) {
  std::size_t kept = 0;
  for (QRect rect : rects) {
    rect.setTop(std::max(rect.top(), top));
    rect.setBottom(std::min(rect.bottom(), bottom));
    if (rect.top() <= rect.bottom()) rects[kept++] = rect;
  }
  rects.resize(kept);
}

// The rectangles of the frame band one pixel wide and high, the pixels of
// FrameBand(region, 1, 1), worked out row by row on the region's bands
// instead of by four translated intersections: a pixel of the region is in
// the band when one of its four neighbours is not in the region. The
// rectangles come in banded order. Only rows from top to bottom are worked
// out: a tall region's frame costs no more than the rows a surface has.
// Gives false for a region whose rectangles are not in banded order.
bool ThinFrameRects(const QRegion& region, int top, int bottom, std::vector<QRect>& rects) {
  struct Band {
    int top, bottom;
    std::size_t first, last;  // its spans
  };
  static std::vector<Band> bands;
  static std::vector<Span> spans, shrunk, inner, scratch, frame;
  bands.clear();
  spans.clear();
  rects.clear();
  // The bands of those rows and of the row above and below them, whose
  // pixels decide which of theirs lie on the frame.
  const QRect* first = std::lower_bound(region.begin(), region.end(), top - 1,
                                        [](const QRect& rect, int y) { return rect.bottom() < y; });
  for (const QRect* at = first; at != region.end() && at->top() <= bottom + 1; ++at) {
    const QRect& rect = *at;
    if (bands.empty() || rect.top() != bands.back().top || rect.bottom() != bands.back().bottom) {
      if (!bands.empty() && rect.top() <= bands.back().bottom) return false;
      bands.push_back(Band{rect.top(), rect.bottom(), spans.size(), spans.size()});
    }
    Band& band = bands.back();
    if (band.last > band.first && rect.left() < spans.back().first) return false;
    if (band.last > band.first && rect.left() <= spans.back().second + 1) {
      spans.back().second = std::max(spans.back().second, rect.right());
    } else {
      spans.emplace_back(rect.left(), rect.right());
      band.last = spans.size();
    }
  }

  if (spans.size() == bands.size()) {
    // One run a band, as in every convex polygon: each row of the band
    // keeps the part of its run that a neighbouring row does not cover,
    // and at least its two end pixels.
    const auto addRow = [&rects](int y, Span own, const Span* above, const Span* below) {
      int left = own.first + 1, right = own.second - 1;
      if (above && below) {
        left = std::max({left, above->first, below->first});
        right = std::min({right, above->second, below->second});
      }
      if (!above || !below || left > right) {
        rects.emplace_back(own.first, y, own.second - own.first + 1, 1);
        return;
      }
      rects.emplace_back(own.first, y, left - own.first, 1);
      rects.emplace_back(right + 1, y, own.second - right, 1);
    };
    for (std::size_t k = 0; k < bands.size(); ++k) {
      const Band& band = bands[k];
      const Span own = spans[k];
      const Span* above = k > 0 && bands[k - 1].bottom == band.top - 1 ? &spans[k - 1] : nullptr;
      const Span* below =
          k + 1 < bands.size() && bands[k + 1].top == band.bottom + 1 ? &spans[k + 1] : nullptr;
      if (band.top == band.bottom) {
        addRow(band.top, own, above, below);
        continue;
      }
      addRow(band.top, own, above, &own);
      const int inside = band.bottom - band.top - 1;
      if (inside > 0) {
        if (own.second - own.first >= 2) {
          rects.emplace_back(own.first, band.top + 1, 1, inside);
          rects.emplace_back(own.second, band.top + 1, 1, inside);
        } else {
          rects.emplace_back(own.first, band.top + 1, own.second - own.first + 1, inside);
        }
      }
      addRow(band.bottom, own, &own, below);
    }
    CropRows(rects, top, bottom);
    return true;
  }

  const auto spansOf = [](const Band& band) {
    return SpanList{spans.data() + band.first, spans.data() + band.last};
  };
  const SpanList none{nullptr, nullptr};
  const auto addRows = [&rects](const std::vector<Span>& row, int top, int height) {
    for (const Span& span : row) rects.emplace_back(span.first, top, span.second - span.first + 1, height);
  };
  for (std::size_t k = 0; k < bands.size(); ++k) {
    const Band& band = bands[k];
    const SpanList own = spansOf(band);
    const SpanList above = k > 0 && bands[k - 1].bottom == band.top - 1 ? spansOf(bands[k - 1]) : none;
    const SpanList below =
        k + 1 < bands.size() && bands[k + 1].top == band.bottom + 1 ? spansOf(bands[k + 1]) : none;
    shrunk.clear();
    for (const Span* span = own.begin; span != own.end; ++span) {
      if (span->second - span->first >= 2) shrunk.emplace_back(span->first + 1, span->second - 1);
    }
    // The row at the top, with the band's own next row or the one below.
    IntersectSpans(ListOf(shrunk), above, scratch);
    IntersectSpans(ListOf(scratch), band.top == band.bottom ? below : own, inner);
    SubtractSpans(own, ListOf(inner), frame);
    addRows(frame, band.top, 1);
    if (band.top == band.bottom) continue;
    // The rows inside the band keep only the ends of their spans.
    if (band.bottom - band.top >= 2) {
      SubtractSpans(own, ListOf(shrunk), frame);
      addRows(frame, band.top + 1, band.bottom - band.top - 1);
    }
    IntersectSpans(ListOf(shrunk), below, inner);
    SubtractSpans(own, ListOf(inner), frame);
    addRows(frame, band.bottom, 1);
  }
  CropRows(rects, top, bottom);
  return true;
}

}  // namespace

void ThinFrame(const QRegion& region, int top, int bottom, std::vector<QRect>& rects) {
  if (ThinFrameRects(region, top, bottom, rects)) return;
  const QRect bounds = region.boundingRect();
  const QRegion band =
      FrameBand(region, 1, 1) & QRect(QPoint(bounds.left(), top), QPoint(bounds.right(), bottom));
  rects.assign(band.begin(), band.end());
}

}  // namespace platform
