// Regions, brushes, invalidation and painting into a window's backing image.
#include <QPolygon>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "platform/internal.h"
#include "platform/polyclip.h"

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

struct SpanList {
  const Span* begin;
  const Span* end;
};

void IntersectSpans(SpanList a, SpanList b, std::vector<Span>& out) {
  out.clear();
  while (a.begin != a.end && b.begin != b.end) {
    const int left = std::max(a.begin->first, b.begin->first);
    const int right = std::min(a.begin->second, b.begin->second);
    if (left <= right) out.emplace_back(left, right);
    if (a.begin->second < b.begin->second) {
      ++a.begin;
    } else {
      ++b.begin;
    }
  }
}

void SubtractSpans(SpanList a, SpanList b, std::vector<Span>& out) {
  out.clear();
  for (; a.begin != a.end; ++a.begin) {
    const Span span = *a.begin;
    int x = span.first;
    while (b.begin != b.end && b.begin->second < x) ++b.begin;
    for (const Span* k = b.begin; k != b.end && k->first <= span.second; ++k) {
      if (k->first > x) out.emplace_back(x, k->first - 1);
      x = std::max(x, k->second + 1);
      if (k->second > span.second) break;
    }
    if (x <= span.second) out.emplace_back(x, span.second);
  }
}

SpanList ListOf(const std::vector<Span>& spans) {
  return SpanList{spans.data(), spans.data() + spans.size()};
}

// The rectangles of the frame band one pixel wide and high, the pixels of
// FrameBand(region, 1, 1), worked out row by row on the region's bands
// instead of by four translated intersections: a pixel of the region is in
// the band when one of its four neighbours is not in the region. The
// rectangles come in banded order. Gives false for a region whose
// rectangles are not in banded order.
bool ThinFrameRects(const QRegion& region, std::vector<QRect>& rects) {
  struct Band {
    int top, bottom;
    std::size_t first, last;  // its spans
  };
  static std::vector<Band> bands;
  static std::vector<Span> spans, shrunk, inner, scratch, frame;
  bands.clear();
  spans.clear();
  rects.clear();
  for (const QRect& rect : region) {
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
  return true;
}

void ThinFrame(const QRegion& region, std::vector<QRect>& rects) {
  if (ThinFrameRects(region, rects)) return;
  const QRegion band = FrameBand(region, 1, 1);
  rects.assign(band.begin(), band.end());
}

// The even-odd polygon region of a polygon whose outline crosses each row
// at most twice, as every convex polygon does: on row y the pixels from the
// left crossing up to, not including, the right one, an edge counting for
// the rows from its upper end up to, not including, its lower end; the
// crossing of an edge with row y is rounded up to a whole pixel. This is
// the toolkit's polygon region, rectangle for rectangle, for such polygons,
// at a fraction of its cost. Gives false, and leaves out alone, for a
// polygon with a row crossed more often.
bool ScanSimplePolygon(const POINT* points, int count, QRegion& out) {
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min<int>(top, points[i].y);
    bottom = std::max<int>(bottom, points[i].y);
  }
  const std::size_t rows = static_cast<std::size_t>(bottom - top);
  static std::vector<int> first, second;
  static std::vector<std::uint8_t> crossings;
  static std::vector<QRect> rects;
  first.resize(rows);
  second.resize(rows);
  crossings.assign(rows, 0);
  for (int i = 0; i < count; ++i) {
    POINT a = points[i];
    POINT b = points[i + 1 == count ? 0 : i + 1];
    if (a.y == b.y) continue;  // a level edge crosses no row
    if (a.y > b.y) std::swap(a, b);
    const std::int64_t dx = b.x - a.x;
    const std::int64_t dy = b.y - a.y;
    for (int y = a.y; y < b.y; ++y) {
      const std::int64_t run = (y - a.y) * dx;
      std::int64_t step = run / dy;
      if (run % dy > 0) ++step;
      const int x = a.x + static_cast<int>(step);
      const std::size_t row = static_cast<std::size_t>(y - top);
      if (crossings[row] == 0) {
        first[row] = x;
      } else if (crossings[row] == 1) {
        second[row] = x;
      } else {
        return false;
      }
      ++crossings[row];
    }
  }
  rects.clear();
  for (std::size_t row = 0; row < rows; ++row) {
    if (crossings[row] == 0) continue;
    const int left = std::min(first[row], second[row]);
    const int right = std::max(first[row], second[row]);
    if (left == right) continue;
    const int y = top + static_cast<int>(row);
    QRect* last = rects.empty() ? nullptr : &rects.back();
    if (last && last->bottom() == y - 1 && last->left() == left && last->right() == right - 1) {
      last->setBottom(y);
    } else {
      rects.emplace_back(left, y, right - left, 1);
    }
  }
  out = QRegion();
  if (!rects.empty()) out.setRects(rects.data(), static_cast<int>(rects.size()));
  return true;
}

// Formats whose pixels are one 32-bit word that an opaque colour simply
// replaces, as the raster painter's solid fill does.
bool WordPixels(const QImage& image) {
  const QImage::Format format = image.format();
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

// The rectangles of the intersection of two regions, into out, in the
// regions' own banded order (by rows, then left to right; the rectangles
// of one band share their rows), bands with the same runs on touching rows
// joined. One sweep down both regions: the toolkit's general region
// operation costs several times as much for the few rectangles of a Shape.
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

// One row of pixels, two at a time.
void FillRow(QRgb* row, int count, QRgb pixel) {
  const std::uint64_t pair = (std::uint64_t{pixel} << 32) | pixel;
  if (count > 0 && (reinterpret_cast<std::uintptr_t>(row) & 7) != 0) {
    *row++ = pixel;
    --count;
  }
  for (; count >= 8; count -= 8, row += 8) {
    std::memcpy(row, &pair, 8);
    std::memcpy(row + 2, &pair, 8);
    std::memcpy(row + 4, &pair, 8);
    std::memcpy(row + 6, &pair, 8);
  }
  for (; count >= 2; count -= 2, row += 2) std::memcpy(row, &pair, 8);
  if (count > 0) *row = pixel;
}

template <typename Rects>
void FillPixels(QImage* image, const Rects& rects, const QColor& color) {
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

void FillClipped(HDC hdc, const QRegion& area, const QColor& color) {
  if (area.isEmpty() || hdc->clip.isEmpty()) return;
  if (!area.boundingRect().intersects(hdc->clip.boundingRect())) return;
  // The erase of a paint fills exactly its clipping region.
  if (area == hdc->clip) {
    FillPixels(hdc->target, area, color);
    return;
  }
  static std::vector<QRect> target;
  IntersectRects(area, hdc->clip, target);
  FillPixels(hdc->target, target, color);
}

// The same for rectangles in banded order within bounds.
void FillClipped(HDC hdc, const std::vector<QRect>& rects, const QRect& bounds, const QColor& color) {
  if (rects.empty() || hdc->clip.isEmpty() || !bounds.intersects(hdc->clip.boundingRect())) return;
  static std::vector<QRect> target;
  IntersectRects(rects.data(), rects.data() + rects.size(), hdc->clip.begin(), hdc->clip.end(), target);
  FillPixels(hdc->target, target, color);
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
  bool framed = false;
  std::vector<QRect> frame;  // the rectangles of FrameBand(region, 1, 1), once framed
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
  const bool within = WithinLimit(points, count, limit);
  if (!winding && within && ScanSimplePolygon(points, count, pixels->region)) return pixels;
  QPolygon polygon(count);
  for (int i = 0; i < count; ++i) polygon.setPoint(i, points[i].x, points[i].y);
  if (!within) polygon = ClipToSquare(polygon, limit);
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
    static std::vector<QRect> clip;
    IntersectRects(hdc->paintClip, region->region, clip);
    hdc->clip = RegionOfRects(clip);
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
    if (!hdc->clip.isEmpty()) FillPixels(hdc->target, hdc->clip, BrushOf(brush)->color);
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
    PolygonPixels& pixels = *polygon->pixels;
    if (!pixels.framed) {
      ThinFrame(area, pixels.frame);
      pixels.framed = true;
    }
    FillClipped(hdc, pixels.frame, area.boundingRect(), BrushOf(brush)->color);
  } else if (width == 1 && height == 1) {
    static std::vector<QRect> frame;
    ThinFrame(area, frame);
    FillClipped(hdc, frame, area.boundingRect(), BrushOf(brush)->color);
  } else {
    FillClipped(hdc, FrameBand(area, width, height), BrushOf(brush)->color);
  }
  return TRUE;
}
