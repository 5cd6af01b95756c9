// SPDX-License-Identifier: MIT
// The frame band of a region: its pixels that lie near its edge, the pixels
// FrameRgn paints.
#pragma once

#include <QRegion>
#include <vector>

namespace platform {

// The band of a region that lies within width pixels of its left or right
// edge or height pixels of its top or bottom edge.
QRegion FrameBand(const QRegion& region, int width, int height);

// The rectangles of FrameBand(region, 1, 1) on the rows from top to
// bottom, in banded order, into rects.
void ThinFrame(const QRegion& region, int top, int bottom, std::vector<QRect>& rects);

}  // namespace platform
