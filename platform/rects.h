// SPDX-License-Identifier: MIT
// Regions as lists of rectangles in banded order: their intersection and
// union, whether one covers another, each worked out in one sweep, and the
// region a list makes.
#pragma once

#include <QRegion>
#include <vector>

namespace platform {

// The rectangles of the intersection of two regions, into out, in the
// regions' own banded order (by rows, then left to right; the rectangles
// of one band share their rows), bands with the same runs on touching rows
// joined. One sweep down both regions: the toolkit's general region
// operation costs several times as much for the few rectangles of a Shape.
void IntersectRects(const QRect* a, const QRect* aEnd, const QRect* b, const QRect* bEnd,
                    std::vector<QRect>& out);
void IntersectRects(const QRegion& first, const QRegion& second, std::vector<QRect>& out);

// The rectangles of the union of two lists in banded order, into out, in
// banded order, the runs of a band apart and bands with the same runs on
// touching rows joined.
void UniteRects(const QRect* a, const QRect* aEnd, const QRect* b, const QRect* bEnd,
                std::vector<QRect>& out);

// Whether every pixel of inner lies in outer. False too, to be safe, where
// a run of inner is covered only by touching rectangles of outer.
bool Covers(const QRegion& outer, const QRegion& inner);

QRegion RegionOfRects(const std::vector<QRect>& rects);

}  // namespace platform
