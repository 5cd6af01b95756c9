// SPDX-License-Identifier: MIT
// Solid fills into a device context's target image, cut to its clip.
#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <vector>

#include "platform/internal.h"

namespace platform {

// Fills the region, unclipped but for the image's own edges.
void FillPixels(QImage* image, const QRegion& region, const QColor& color);
void FillPixels(QImage* image, const std::vector<QRect>& rects, const QColor& color);

// Fills area where the device context's clip lets it.
void FillClipped(HDC hdc, const QRegion& area, const QColor& color);
// The same for rectangles in banded order within bounds.
void FillClipped(HDC hdc, const std::vector<QRect>& rects, const QRect& bounds, const QColor& color);

}  // namespace platform
