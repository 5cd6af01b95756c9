// Polygon regions, built once and kept while they are in use.
#include "platform/polygons.h"

#include <QPolygon>
#include <algorithm>
#include <cstdlib>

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

// Beyond every drawing surface by a margin: a polygon reaching past it is
// cut down first (see polyclip.h).
int RegionLimit() {
  int largest = 4096;
  for (HWND hwnd : LiveWindows())
    largest = std::max({largest, hwnd->backing.width(), hwnd->backing.height()});
  return largest + 64;
}

bool WithinLimit(const POINT* points, int count, int limit) {
  for (int i = 0; i < count; ++i) {
    if (std::abs(points[i].x) > limit || std::abs(points[i].y) > limit) return false;
  }
  return true;
}

std::shared_ptr<PolygonPixels> BuildPolygon(const POINT* points, int count, bool winding) {
  auto pixels = std::make_shared<PolygonPixels>();
  const int limit = RegionLimit();
  QPolygon polygon(count);
  for (int i = 0; i < count; ++i) polygon.setPoint(i, points[i].x, points[i].y);
  if (!WithinLimit(points, count, limit)) polygon = ClipToSquare(polygon, limit);
  pixels->region = winding ? QRegion(polygon, Qt::WindingFill) : EvenOddRegion(polygon);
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
  KeptPolygon* oldest = &cache.kept[0];
  for (KeptPolygon& slot : cache.kept) {
    if (slot.pixels && slot.hash == hash && slot.key == key) {
      slot.lastUse = ++cache.clock;
      return slot.pixels;
    }
    if (slot.lastUse < oldest->lastUse) oldest = &slot;
  }
  oldest->key = key;
  oldest->hash = hash;
  oldest->lastUse = ++cache.clock;
  oldest->pixels = BuildPolygon(points, count, winding);
  return oldest->pixels;
}

}  // namespace platform
