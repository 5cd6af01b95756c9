// Regions, brushes, invalidation and painting into a window's backing image.
#include <QPolygon>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/internal.h"

namespace platform {

std::vector<RECT> RectsOf(const QRegion& region) {
  std::vector<RECT> rects;
  rects.reserve(static_cast<std::size_t>(region.rectCount()));
  for (const QRect& r : region) {
    rects.push_back(RECT{static_cast<std::int16_t>(r.left()), static_cast<std::int16_t>(r.top()),
                         static_cast<std::int16_t>(r.left() + r.width()),
                         static_cast<std::int16_t>(r.top() + r.height())});
  }
  return rects;
}

namespace {

Brush* StockBrush(int which) {
  static Brush white = [] {
    Brush brush;
    brush.color = Qt::white;
    brush.stock = true;
    return brush;
  }();
  static Brush black = [] {
    Brush brush;
    brush.color = Qt::black;
    brush.stock = true;
    return brush;
  }();
  return which == BLACK_BRUSH ? &black : &white;
}

QRect ClientRect(const HWND__* window) {
  return QRect(QPoint(0, 0), window->backing.size());
}

void AddToUpdate(HWND hwnd, const QRegion& region, BOOL erase) {
  HWND__* window = Lookup(hwnd);
  if (!window) return;
  window->update += region & ClientRect(window);
  if (erase) window->eraseUpdate = true;
  Record({testing::CallKind::Invalidate, hwnd, 0, 0, {}, {}, RectsOf(region), erase != FALSE});
}

// The band of a region that lies within width pixels of its left or right
// edge or height pixels of its top or bottom edge.
QRegion FrameBand(const QRegion& region, int width, int height) {
  QRegion inner = region;
  for (int dx = 1; dx <= width; ++dx) inner &= region.translated(dx, 0) & region.translated(-dx, 0);
  for (int dy = 1; dy <= height; ++dy) inner &= region.translated(0, dy) & region.translated(0, -dy);
  return region - inner;
}

// Runs of pixels on a row, from first to second inclusive, sorted and apart.
using Span = std::pair<int, int>;

void IntersectSpans(const std::vector<Span>& a, const std::vector<Span>& b, std::vector<Span>& out) {
  out.clear();
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const int left = std::max(a[i].first, b[j].first);
    const int right = std::min(a[i].second, b[j].second);
    if (left <= right) out.emplace_back(left, right);
    if (a[i].second < b[j].second) {
      ++i;
    } else {
      ++j;
    }
  }
}

void SubtractSpans(const std::vector<Span>& a, const std::vector<Span>& b, std::vector<Span>& out) {
  out.clear();
  std::size_t j = 0;
  for (const Span& span : a) {
    int x = span.first;
    while (j < b.size() && b[j].second < x) ++j;
    for (std::size_t k = j; k < b.size() && b[k].first <= span.second; ++k) {
      if (b[k].first > x) out.emplace_back(x, b[k].first - 1);
      x = std::max(x, b[k].second + 1);
      if (b[k].second > span.second) break;
    }
    if (x <= span.second) out.emplace_back(x, span.second);
  }
}

// The frame band one pixel wide and high, FrameBand(region, 1, 1), worked
// out row by row on the region's bands instead of by four translated
// intersections: a pixel of the region is in the band when one of its four
// neighbours is not in the region. Falls back to FrameBand for a region
// whose rectangles are not in banded order.
QRegion ThinFrameBand(const QRegion& region) {
  struct Band {
    int top, bottom;
    std::vector<Span> spans;
  };
  std::vector<Band> bands;
  for (const QRect& rect : region) {
    if (bands.empty() || rect.top() != bands.back().top || rect.bottom() != bands.back().bottom) {
      if (!bands.empty() && rect.top() <= bands.back().bottom) return FrameBand(region, 1, 1);
      bands.push_back(Band{rect.top(), rect.bottom(), {}});
    }
    std::vector<Span>& spans = bands.back().spans;
    if (!spans.empty() && rect.left() < spans.back().first) return FrameBand(region, 1, 1);
    if (!spans.empty() && rect.left() <= spans.back().second + 1) {
      spans.back().second = std::max(spans.back().second, rect.right());
    } else {
      spans.emplace_back(rect.left(), rect.right());
    }
  }

  std::vector<QRect> rects;
  std::vector<Span> shrunk, inner, scratch, frame;
  const std::vector<Span> none;
  const auto addRows = [&rects](const std::vector<Span>& spans, int top, int height) {
    for (const Span& span : spans) rects.emplace_back(span.first, top, span.second - span.first + 1, height);
  };
  for (std::size_t k = 0; k < bands.size(); ++k) {
    const Band& band = bands[k];
    const std::vector<Span>& above = k > 0 && bands[k - 1].bottom == band.top - 1 ? bands[k - 1].spans : none;
    const std::vector<Span>& below =
        k + 1 < bands.size() && bands[k + 1].top == band.bottom + 1 ? bands[k + 1].spans : none;
    shrunk.clear();
    for (const Span& span : band.spans) {
      if (span.second - span.first >= 2) shrunk.emplace_back(span.first + 1, span.second - 1);
    }
    // The row at the top, with the band's own next row or the one below.
    IntersectSpans(shrunk, above, scratch);
    IntersectSpans(scratch, band.top == band.bottom ? below : band.spans, inner);
    SubtractSpans(band.spans, inner, frame);
    addRows(frame, band.top, 1);
    if (band.top == band.bottom) continue;
    // The rows inside the band keep only the ends of their spans.
    if (band.bottom - band.top >= 2) {
      SubtractSpans(band.spans, shrunk, frame);
      addRows(frame, band.top + 1, band.bottom - band.top - 1);
    }
    IntersectSpans(shrunk, below, inner);
    SubtractSpans(band.spans, inner, frame);
    addRows(frame, band.bottom, 1);
  }
  QRegion band;
  if (!rects.empty()) band.setRects(rects.data(), static_cast<int>(rects.size()));
  return band;
}

// Formats whose pixels are one 32-bit word that an opaque colour simply
// replaces, as the raster painter's solid fill does.
bool WordPixels(const QImage& image) {
  const QImage::Format format = image.format();
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

void FillPixels(QImage* image, const QRegion& target, const QColor& color) {
  if (target.isEmpty()) return;
  if (WordPixels(*image) && color.alpha() == 255) {
    // Straight into the image: a painter costs more to set up than the
    // few rows of a Shape cost to fill.
    const QRgb pixel = color.rgba();
    const QRect bounds = image->rect();
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    for (const QRect& rect : target) {
      const QRect r = rect & bounds;
      if (r.isEmpty()) continue;
      for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride) + r.left();
        std::fill(row, row + r.width(), pixel);
      }
    }
    return;
  }
  QPainter painter(image);
  for (const QRect& rect : target) painter.fillRect(rect, color);
}

void FillClipped(HDC hdc, const QRegion& area, const QColor& color) {
  if (area.isEmpty() || hdc->clip.isEmpty()) return;
  if (!area.boundingRect().intersects(hdc->clip.boundingRect())) return;
  // The erase of a paint fills exactly its clipping region.
  FillPixels(hdc->target, area == hdc->clip ? area : area & hdc->clip, color);
}

// The region last selected as a clipping region, and the clip it gave: that
// clip lies within the region, so filling the region through it fills the
// clip itself, with no intersection to work out.
struct Selection {
  const HRGN__* region = nullptr;
  QRegion clip;
};
Selection lastSelection;

// A paint builds the polygon region of every Shape on the board, and a drag
// asks for the same polygons again and again: the regions of the polygons
// used last are kept, each with its one-pixel frame band once a frame asked
// for it. A region never changes once built, so handles share it.
struct PolygonPixels {
  QRegion region;
  std::optional<QRegion> frame;  // FrameBand(region, 1, 1)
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
  std::size_t hash = 0;
  std::uint64_t lastUse = 0;
  std::shared_ptr<PolygonPixels> pixels;
};

std::size_t HashOf(const PolygonKey& key) {
  std::size_t hash = 1469598103934665603ull ^ static_cast<std::size_t>(key.winding);
  for (int i = 0; i < 2 * key.count; ++i) {
    hash ^= static_cast<std::uint16_t>(key.xy[i]);
    hash *= 1099511628211ull;
  }
  return hash ^ static_cast<std::size_t>(key.count);
}

std::shared_ptr<PolygonPixels> BuildPolygon(const POINT* points, int count, bool winding) {
  QPolygon polygon(count);
  for (int i = 0; i < count; ++i) polygon.setPoint(i, points[i].x, points[i].y);
  auto pixels = std::make_shared<PolygonPixels>();
  pixels->region = QRegion(polygon, winding ? Qt::WindingFill : Qt::OddEvenFill);
  return pixels;
}

std::shared_ptr<PolygonPixels> PolygonOf(const POINT* points, int count, bool winding) {
  if (count > kKeptPoints) return BuildPolygon(points, count, winding);
  static std::array<KeptPolygon, kKept> kept;
  static std::uint64_t clock = 0;
  PolygonKey key;
  key.winding = winding;
  key.count = count;
  for (int i = 0; i < count; ++i) {
    key.xy[2 * i] = points[i].x;
    key.xy[2 * i + 1] = points[i].y;
  }
  const std::size_t hash = HashOf(key);
  KeptPolygon* oldest = &kept[0];
  for (KeptPolygon& slot : kept) {
    if (slot.pixels && slot.hash == hash && slot.key == key) {
      slot.lastUse = ++clock;
      return slot.pixels;
    }
    if (slot.lastUse < oldest->lastUse) oldest = &slot;
  }
  oldest->key = key;
  oldest->hash = hash;
  oldest->lastUse = ++clock;
  oldest->pixels = BuildPolygon(points, count, winding);
  return oldest->pixels;
}

// The handle of a polygon region: its pixels, shared with the kept polygon.
struct PolygonRegion : Region {
  std::shared_ptr<PolygonPixels> pixels;
};

}  // namespace

HDC NewImageDC(QImage* image) {
  HDC hdc = new HDC__;
  hdc->target = image;
  hdc->paintClip = QRegion(QRect(QPoint(0, 0), image->size()));
  hdc->clip = hdc->paintClip;
  return hdc;
}

}  // namespace platform

using namespace platform;

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  HWND__* window = Lookup(hwnd);
  if (!window) return;
  const QRect area = rect ? QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top)
                          : ClientRect(window);
  AddToUpdate(hwnd, QRegion(area), erase);
}

void InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  HWND__* window = Lookup(hwnd);
  if (!window) return;
  AddToUpdate(hwnd, region ? RegionOf(region)->region : QRegion(ClientRect(window)), erase);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  *paint = PAINTSTRUCT{nullptr, FALSE, RECT{0, 0, 0, 0}};
  HWND__* window = Lookup(hwnd);
  if (!window || window->backing.isNull()) return nullptr;
  HDC hdc = NewImageDC(&window->backing);
  hdc->window = hwnd;
  hdc->paintClip = window->update;
  hdc->clip = window->update;
  paint->fErase = window->eraseUpdate ? TRUE : FALSE;
  if (window->eraseUpdate && !window->update.isEmpty()) {
    FillClipped(hdc, window->update,
                window->background ? BrushOf(window->background)->color : QColor(Qt::white));
    paint->fErase = FALSE;  // erased here, as the default erase would
  }
  const QRect bounds = window->update.boundingRect();
  paint->rcPaint = RECT{static_cast<std::int16_t>(bounds.left()), static_cast<std::int16_t>(bounds.top()),
                        static_cast<std::int16_t>(bounds.left() + bounds.width()),
                        static_cast<std::int16_t>(bounds.top() + bounds.height())};
  window->update = QRegion();
  window->eraseUpdate = false;
  paint->hdc = hdc;
  return hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (!paint->hdc) return;
  HWND__* window = Lookup(hwnd);
  // The toolkit shows the backing image again over the bounding box of what
  // was painted: outside the update region the image is unchanged, and one
  // rectangle costs the toolkit far less than the region's many.
  if (window && window->client) window->client->update(paint->hdc->paintClip.boundingRect());
  delete paint->hdc;
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (count < 3) return new Region;
  auto* region = new PolygonRegion;
  region->pixels = PolygonOf(points, count, fillMode == WINDING);
  region->region = region->pixels->region;
  return region;
}

BOOL DeleteObject(HGDIOBJ object) {
  if (!object) return FALSE;
  if (auto* brush = dynamic_cast<Brush*>(object); brush && brush->stock) return TRUE;
  if (object == lastSelection.region) lastSelection = Selection{};
  delete object;
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  if (!hdc || !object) return nullptr;
  if (auto* region = dynamic_cast<Region*>(object)) {
    // The device context keeps its own copy, cut to the paint's update region.
    hdc->clip = hdc->paintClip & region->region;
    lastSelection = Selection{region, hdc->clip};
    return reinterpret_cast<HGDIOBJ>(
        static_cast<std::uintptr_t>(hdc->clip.isEmpty() ? NULLREGION : COMPLEXREGION));
  }
  return object;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto* brush = new Brush;
  brush->color = QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  return brush;
}

HGDIOBJ GetStockObject(int which) {
  return StockBrush(which);
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
  if (!hdc || !region || !brush) return FALSE;
  if (region == lastSelection.region && hdc->clip == lastSelection.clip) {
    FillPixels(hdc->target, hdc->clip, BrushOf(brush)->color);
  } else {
    FillClipped(hdc, RegionOf(region)->region, BrushOf(brush)->color);
  }
  return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height) {
  if (!hdc || !region || !brush) return FALSE;
  const QRegion& area = RegionOf(region)->region;
  // The band lies within the region: where the region cannot be painted,
  // neither can the band, and it need not be worked out.
  if (hdc->clip.isEmpty() || !area.boundingRect().intersects(hdc->clip.boundingRect())) return TRUE;
  auto* polygon = dynamic_cast<PolygonRegion*>(region);
  if (polygon && polygon->pixels && width == 1 && height == 1) {
    if (!polygon->pixels->frame) polygon->pixels->frame = ThinFrameBand(area);
    FillClipped(hdc, *polygon->pixels->frame, BrushOf(brush)->color);
    return TRUE;
  }
  FillClipped(hdc, width == 1 && height == 1 ? ThinFrameBand(area) : FrameBand(area, width, height),
              BrushOf(brush)->color);
  return TRUE;
}
