// SPDX-License-Identifier: MIT
// Solid fills: straight into the pixels of a 32-bit image, through a
// painter for anything else.
#include "platform/fill.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/rects.h"

namespace platform {

namespace {

// Formats whose pixels are one 32-bit word that an opaque colour simply
// replaces, as the raster painter's solid fill does.
bool WordPixels(const QImage& image) {
  const QImage::Format format = image.format();
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

// One row of pixels: a short one pixel by pixel, a longer one four at a
// time, its last four written last, over what the others may have written.
inline void FillRow(QRgb* row, int count, QRgb pixel) {
  if (count < 8) {
    for (int k = 0; k < count; ++k) row[k] = pixel;
    return;
  }
  const QRgb four[4] = {pixel, pixel, pixel, pixel};
  QRgb* const end = row + count;
  for (; end - row >= 4; row += 4) std::memcpy(row, four, sizeof four);
  if (row != end) std::memcpy(end - 4, four, sizeof four);
}

template <typename Rects>
void FillRects(QImage* image, const Rects& rects, const QColor& color) {
  if (WordPixels(*image) && color.alpha() == 255) {
    // Straight into the image: a painter costs more to set up than the
    // few rows of a Shape cost to fill.
    const QRgb pixel = color.rgba();
    const int width = image->width(), height = image->height();
    uchar* bits = nullptr;
    const qsizetype stride = image->bytesPerLine();
    for (const QRect& rect : rects) {
      const int left = std::max(rect.left(), 0), right = std::min(rect.right(), width - 1);
      const int top = std::max(rect.top(), 0), bottom = std::min(rect.bottom(), height - 1);
      if (left > right || top > bottom) continue;
      if (!bits) bits = image->bits();
      for (int y = top; y <= bottom; ++y)
        FillRow(reinterpret_cast<QRgb*>(bits + y * stride) + left, right - left + 1, pixel);
    }
    return;
  }
  QPainter painter(image);
  for (const QRect& rect : rects) painter.fillRect(rect, color);
}

}  // namespace

void FillPixels(QImage* image, const QRegion& region, const QColor& color) {
  FillRects(image, region, color);
}

void FillPixels(QImage* image, const std::vector<QRect>& rects, const QColor& color) {
  FillRects(image, rects, color);
}

void FillClipped(HDC hdc, const QRegion& area, const QColor& color) {
  if (area.isEmpty() || hdc->clip.isEmpty()) return;
  if (!area.boundingRect().intersects(hdc->clip.boundingRect())) return;
  // The erase of a paint fills exactly its clipping region.
  if (area == hdc->clip) {
    FillRects(hdc->target, area, color);
    return;
  }
  static std::vector<QRect> target;
  IntersectRects(area, hdc->clip, target);
  FillRects(hdc->target, target, color);
}

void FillClipped(HDC hdc, const std::vector<QRect>& rects, const QRect& bounds, const QColor& color) {
  if (rects.empty() || hdc->clip.isEmpty() || !bounds.intersects(hdc->clip.boundingRect())) return;
  static std::vector<QRect> target;
  IntersectRects(rects.data(), rects.data() + rects.size(), hdc->clip.begin(), hdc->clip.end(), target);
  FillRects(hdc->target, target, color);
}

}  // namespace platform
