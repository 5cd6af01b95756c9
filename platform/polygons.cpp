// SPDX-License-Identifier: MIT
// Polygon regions, built once and kept while they are in use.
#include "platform/polygons.h"

#include <QPolygon>
#include <algorithm>
#include <cstdlib>

#include "platform/frameband.h"
#include "platform/polyclip.h"
#include "platform/scan.h"
#include "platform/state.h"

namespace platform {

namespace {

std::size_t HashOf(const PolygonKey& key) {
  std::size_t hash = 1469598103934665603ull ^ static_cast<std::size_t>(key.winding);
  for (int i = 0; i < 2 * key.count; ++i) {
    hash ^= static_cast<std::uint16_t>(key.xy[i]);
    hash *= 1099511628211ull;
  }
  return hash ^ static_cast<std::size_t>(key.count);
}

// The hash of a polygon's points taken from its first point.
std::size_t FormHashOf(const PolygonKey& key) {
  PolygonKey form = key;
  for (int i = 0; i < 2 * key.count; ++i) form.xy[i] = static_cast<std::int16_t>(key.xy[i] - key.xy[i % 2]);
  return HashOf(form);
}

// Whether key is kept moved by whole pixels, and by how much.
bool MovedBy(const PolygonKey& kept, const PolygonKey& key, QPoint& offset) {
  if (kept.winding != key.winding || kept.count != key.count) return false;
  offset = QPoint(key.xy[0] - kept.xy[0], key.xy[1] - kept.xy[1]);
  for (int i = 0; i < key.count; ++i) {
    if (key.xy[2 * i] - kept.xy[2 * i] != offset.x() || key.xy[2 * i + 1] - kept.xy[2 * i + 1] != offset.y())
      return false;
  }
  return true;
}

constexpr int kLeastSurface = 4096, kSurfaceMargin = 64;

// Beyond every drawing surface by a margin: a polygon reaching past it is
// cut down first (see polyclip.h).
int RegionLimit() {
  int largest = kLeastSurface;
  for (HWND hwnd : LiveWindows())
    largest = std::max({largest, hwnd->backing.width(), hwnd->backing.height()});
  return largest + kSurfaceMargin;
}

bool WithinLimit(const POINT* points, int count, int limit) {
  for (int i = 0; i < count; ++i) {
    if (std::abs(points[i].x) > limit || std::abs(points[i].y) > limit) return false;
  }
  return true;
}

// Whether the polygon is left as it is, the windows asked only when it
// reaches beyond the least limit.
bool WithinRegionLimit(const POINT* points, int count) {
  return WithinLimit(points, count, kLeastSurface + kSurfaceMargin) ||
         WithinLimit(points, count, RegionLimit());
}

std::shared_ptr<PolygonPixels> BuildPolygon(const POINT* points, int count, bool winding) {
  auto pixels = std::make_shared<PolygonPixels>();
  const int limit = RegionLimit();
  QPolygon polygon(count);
  for (int i = 0; i < count; ++i) polygon.setPoint(i, points[i].x, points[i].y);
  pixels->clipped = !WithinLimit(points, count, limit);
  if (pixels->clipped) polygon = ClipToSquare(polygon, limit);
  pixels->region = winding ? QRegion(polygon, Qt::WindingFill) : EvenOddRegion(polygon);
  return pixels;
}

// The even-odd scan gives a moved polygon the same rows and runs, moved; the
// toolkit's winding fill is not relied on to. A polygon cut to the square,
// or one that would be, is built afresh.
std::shared_ptr<PolygonPixels> MovePolygon(const PolygonPixels& kept, QPoint offset, const POINT* points,
                                           int count) {
  if (kept.clipped || !WithinRegionLimit(points, count)) return nullptr;
  auto pixels = std::make_shared<PolygonPixels>();
  pixels->region = kept.region.translated(offset);
  if (kept.wholeFrame) {
    pixels->frame = kept.frame;
    for (QRect& rect : pixels->frame) rect.translate(offset);
    pixels->wholeFrame = true;
  }
  return pixels;
}

// Keeps a polygon in place of the one used longest ago: moved from a kept
// one of the same form, else built.
std::shared_ptr<PolygonPixels> KeepNew(PolygonCache& cache, const PolygonKey& key, std::size_t hash,
                                       const POINT* points) {
  const std::size_t formHash = FormHashOf(key);
  std::size_t oldest = 0, sameForm = kKept;
  for (std::size_t k = 0; k < kKept; ++k) {
    if (cache.formHashes[k] == formHash && cache.kept[k].pixels && !key.winding) sameForm = k;
    if (cache.lastUse[k] < cache.lastUse[oldest]) oldest = k;
  }
  std::shared_ptr<PolygonPixels> pixels;
  QPoint offset;
  if (sameForm < kKept && MovedBy(cache.kept[sameForm].key, key, offset))
    pixels = MovePolygon(*cache.kept[sameForm].pixels, offset, points, key.count);
  if (!pixels) pixels = BuildPolygon(points, key.count, key.winding);
  cache.hashes[oldest] = hash;
  cache.formHashes[oldest] = formHash;
  cache.lastUse[oldest] = ++cache.clock;
  cache.kept[oldest] = KeptPolygon{key, pixels};
  return pixels;
}

}  // namespace

std::shared_ptr<PolygonPixels> PolygonOf(const POINT* points, int count, bool winding) {
  if (count > kKeptPoints) return BuildPolygon(points, count, winding);
  PolygonCache& cache = State().polygons;
  PolygonKey key;
  key.winding = winding;
  key.count = count;
  for (int i = 0; i < count; ++i) {
    key.xy[2 * i] = points[i].x;
    key.xy[2 * i + 1] = points[i].y;
  }
  const std::size_t hash = HashOf(key);
  for (std::size_t k = 0; k < kKept; ++k) {
    if (cache.hashes[k] == hash && cache.kept[k].pixels && cache.kept[k].key == key) {
      cache.lastUse[k] = ++cache.clock;
      return cache.kept[k].pixels;
    }
  }
  return KeepNew(cache, key, hash, points);
}

const std::vector<QRect>& FrameOf(PolygonPixels& pixels, int rows) {
  if (pixels.wholeFrame || pixels.framedRows >= rows) return pixels.frame;
  // A surface's rows start at 0: the frame is needed down to its last.
  ThinFrame(pixels.region, 0, rows - 1, pixels.frame);
  pixels.framedRows = rows;
  const QRect bounds = pixels.region.boundingRect();
  pixels.wholeFrame = bounds.top() >= 0 && bounds.bottom() < rows;
  return pixels.frame;
}

}  // namespace platform
