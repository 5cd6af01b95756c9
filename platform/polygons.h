// SPDX-License-Identifier: MIT
// The polygon regions the layer keeps between calls.
#pragma once

#include <QRegion>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/internal.h"

namespace platform {

// A paint builds the polygon region of every Shape on the board, and a drag
// asks for the same polygons again and again: the regions of the polygons
// used last are kept, each with its one-pixel frame band once a frame asked
// for it. A region never changes once built, so handles share it. A drag
// asks for a polygon it moved by whole pixels: its region and frame are the
// kept ones, moved.
struct PolygonPixels {
  QRegion region;
  bool clipped = false;      // cut down to the square (see polyclip.h), so not simply moved
  int framedRows = 0;        // the frame is worked out on rows 0 to framedRows - 1
  bool wholeFrame = false;   // or on every row of the region
  std::vector<QRect> frame;  // the rectangles of FrameBand(region, 1, 1) on those rows
};

constexpr int kKeptPoints = 16;    // longer polygons are built every time
constexpr std::size_t kKept = 64;  // polygons kept

struct PolygonKey {
  bool winding = false;
  int count = 0;
  std::array<std::int16_t, 2 * kKeptPoints> xy{};
  bool operator==(const PolygonKey& other) const {
    return winding == other.winding && count == other.count &&
           std::memcmp(xy.data(), other.xy.data(), sizeof(std::int16_t) * 2 * count) == 0;
  }
};

struct KeptPolygon {
  PolygonKey key;
  std::shared_ptr<PolygonPixels> pixels;
};

// The polygons used last, the oldest replaced first.
// What a search goes through is held apart from the polygons themselves.
struct PolygonCache {
  std::array<std::size_t, kKept> hashes{};      // of the kept polygons' keys
  std::array<std::size_t, kKept> formHashes{};  // the same for the polygon moved anywhere
  std::array<std::uint64_t, kKept> lastUse{};
  std::array<KeptPolygon, kKept> kept;
  std::uint64_t clock = 0;
};

// The pixels of a polygon: the kept ones when it was used lately, else built
// (and kept when it is short enough).
std::shared_ptr<PolygonPixels> PolygonOf(const POINT* points, int count, bool winding);

// The rectangles of FrameBand(pixels.region, 1, 1), in banded order, on at
// least the rows 0 to rows - 1: worked out once and kept with the pixels.
const std::vector<QRect>& FrameOf(PolygonPixels& pixels, int rows);

// The handle of a polygon region: its pixels, shared with the kept polygon.
struct PolygonRegion : Region {
  std::shared_ptr<PolygonPixels> pixels;
};
}  // namespace platform
