// SPDX-License-Identifier: MIT
// Regions, brushes, invalidation and painting into a window's backing image:
// the GDI calls, on the fills, frame bands and polygon regions of their own
// files.
#include <QPolygon>
#include <algorithm>
#include <memory>
#include <typeinfo>

#include "platform/fill.h"
#include "platform/frameband.h"
#include "platform/polygons.h"
#include "platform/rects.h"
#include "platform/state.h"
#include "platform/xbackend.h"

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
    return brush;
  }();
  static Brush black = [] {
    Brush brush;
    brush.color = Qt::black;
    return brush;
  }();
  return which == BLACK_BRUSH ? &black : &white;
}

bool IsStock(HGDIOBJ object) {
  return object == StockBrush(WHITE_BRUSH) || object == StockBrush(BLACK_BRUSH);
}

// The region behind a handle, or nullptr for any other object. The game's
// regions are polygons, told by their exact type first: a cast up the class
// tree compares the types' names at each step it takes.
Region* AsRegion(HGDIOBJ object) {
  if (typeid(*object) == typeid(PolygonRegion)) return static_cast<PolygonRegion*>(object);
  return dynamic_cast<Region*>(object);
}

QRect ClientRect(const HWND__* window) {
  return QRect(QPoint(0, 0), window->backing.size());
}

void AddToUpdate(HWND hwnd, const QRegion& region, BOOL erase) {
  HWND__* window = Lookup(hwnd);
  if (!window) return;
  const QRegion within = region & ClientRect(window);
  if (window->update.isEmpty()) {
    window->update = within;
  } else if (!within.isEmpty() && !Covers(window->update, within)) {
    // A region already within adds nothing: a drag invalidates the place a
    // piece left, where the move before put it, again and again within a
    // paint.
    // One sweep down both regions: the toolkit's union costs several times
    // as much for the two places of a dragged piece.
    static std::vector<QRect> united;
    UniteRects(window->update.begin(), window->update.end(), within.begin(), within.end(), united);
    window->update = RegionOfRects(united);
  }
  if (erase) window->eraseUpdate = true;
  // A tall region has thousands of rectangles: they are listed only for a
  // test that keeps the record.
  if (Recording())
    Record({testing::CallKind::Invalidate, hwnd, 0, 0, {}, {}, RectsOf(region), erase != FALSE});
}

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
  // The backing image goes to the screen again over the bounding box of what
  // was painted: outside the update region the image is unchanged, and one
  // rectangle costs far less than the region's many. It goes at once, so
  // that a paint reaches the screen in one round, not in a second one
  // through the toolkit's queue.
  if (window && window->client) window->client->ShowPainted(paint->hdc->paintClip.boundingRect());
  delete paint->hdc;
  NotePaintShown();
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
  if (IsStock(object)) return TRUE;
  if (object == State().lastSelection.region) State().lastSelection = Selection{};
  delete object;
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  if (!hdc || !object) return nullptr;
  if (Region* region = AsRegion(object)) {
    // The device context keeps its own copy, cut to the paint's update
    // region; a region the update region covers is shared as it is.
    if (Covers(hdc->paintClip, region->region)) {
      hdc->clip = region->region;
    } else {
      static std::vector<QRect> clip;
      IntersectRects(hdc->paintClip, region->region, clip);
      hdc->clip = RegionOfRects(clip);
    }
    State().lastSelection = Selection{region, hdc->clip};
    return reinterpret_cast<HGDIOBJ>(
        static_cast<std::uintptr_t>(hdc->clip.isEmpty() ? NULLREGION : COMPLEXREGION));
  }
  ReportUnsupported("SelectObject", "an object but a region; nothing is selected");
  return object;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto* brush = new Brush;
  brush->color = ColorOf(color);
  return brush;
}

HGDIOBJ GetStockObject(int which) {
  return StockBrush(which);
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
  if (!hdc || !region || !brush) return FALSE;
  if (region == State().lastSelection.region && hdc->clip == State().lastSelection.clip) {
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
  const int rows = hdc->target->height();
  // Where the whole region may be painted, so may the band within it.
  const bool whole = hdc->clip == area;
  const auto fillBand = [&](const std::vector<QRect>& band) {
    if (whole) {
      FillPixels(hdc->target, band, BrushOf(brush)->color);
    } else {
      FillClipped(hdc, band, area.boundingRect(), BrushOf(brush)->color);
    }
  };
  auto* polygon = typeid(*region) == typeid(PolygonRegion) ? static_cast<PolygonRegion*>(region) : nullptr;
  if (polygon && polygon->pixels && width == 1 && height == 1) {
    fillBand(FrameOf(*polygon->pixels, rows));
  } else if (width == 1 && height == 1) {
    static std::vector<QRect> frame;
    ThinFrame(area, 0, rows - 1, frame);
    fillBand(frame);
  } else {
    FillClipped(hdc, FrameBand(area, width, height), BrushOf(brush)->color);
  }
  return TRUE;
}
