// SPDX-License-Identifier: MIT
// Drawing the contact sheet.
#include "tools/tgwset/render.h"

#include <algorithm>
#include <cmath>

#include "platform/imagefile.h"
#include "platform/win16.h"

namespace {

// Draws the records as a grid of silhouettes on an image in memory and saves it to a file. For
// each record RenderSheet frames the cell, measures the box around the finite vertices, fits that
// box into the cell above the caption strip and passes the shapes to DrawPolygon. That call leaves
// the clipping region set to the polygon just drawn, so Unclip follows to open the whole sheet
// again.
constexpr int kMargin = 8;

// Fills the polygon through a region selected as the clipping region, as the
// game paints its Shapes, and frames it when asked.
void DrawPolygon(HDC hdc, const POINT* points, int count, HBRUSH fill, HBRUSH frame) {
  HRGN region = CreatePolygonRgn(points, count, ALTERNATE);
  SelectObject(hdc, region);
  if (fill) FillRgn(hdc, region, fill);
  if (frame) FrameRgn(hdc, region, frame, 1, 1);
  // GDI clips to a copy of the selected region, so this one can be deleted at once.
  DeleteObject(region);
}

// The casts narrow to 16 bits, so width and height must not exceed 32767.
void Unclip(HDC hdc, int width, int height) {
  const POINT all[4] = {{0, 0},
                        {static_cast<std::int16_t>(width), 0},
                        {static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)},
                        {0, static_cast<std::int16_t>(height)}};
  HRGN region = CreatePolygonRgn(all, 4, ALTERNATE);
  SelectObject(hdc, region);
  DeleteObject(region);
}

// Rounds to the nearest pixel, halves away from zero: 12.5 gives 13. The value must fit 16 bits.
std::int16_t Pixel(double value) {
  return static_cast<std::int16_t>(std::lround(value));
}

}  // namespace

int RenderSheet(const std::vector<ShapeSet>& records, const char* path, int outlines) {
  // Rounds up to whole rows; an empty set still gets one row, so the image has a height.
  const int rows = std::max<int>(1, (static_cast<int>(records.size()) + kSheetColumns - 1) / kSheetColumns);
  const int width = kSheetColumns * kCellWidth;
  const int height = rows * kCellHeight;
  HDC hdc = CreateImageDC(width, height);
  if (!hdc) return 0;
  HBRUSH silhouette = CreateSolidBrush(RGB(255, 0, 255));
  HBRUSH grid = CreateSolidBrush(RGB(200, 200, 200));
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  for (std::size_t r = 0; r < records.size(); ++r) {
    const int left = static_cast<int>(r % kSheetColumns) * kCellWidth;
    const int top = static_cast<int>(r / kSheetColumns) * kCellHeight;
    const POINT cell[4] = {{Pixel(left), Pixel(top)},
                           {Pixel(left + kCellWidth), Pixel(top)},
                           {Pixel(left + kCellWidth), Pixel(top + kCellHeight)},
                           {Pixel(left), Pixel(top + kCellHeight)}};
    // Without a fill brush only the cell's frame is drawn.
    DrawPolygon(hdc, cell, 4, nullptr, grid);
    Unclip(hdc, width, height);

    const ShapeSet& set = records[r];
    // The first finite vertex replaces all four bounds. With none, maxX stays below minX and the
    // record is skipped after its frame is drawn.
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int k = 0; k < ShapeCount(set); ++k) {
      for (int j = 0; j < VertexCount(set.shapes[k]); ++j) {
        // Copied out of the packed record before std::min takes references.
        const double x = set.shapes[k].vertices[j].x;
        const double y = set.shapes[k].vertices[j].y;
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
    // A box without width or height would also make the scale divide by zero.
    if (!(maxX > minX) || !(maxY > minY)) continue;  // nothing to draw
    const double room = kCellHeight - kCaptionHeight;
    // The smaller ratio serves both axes, so the figure keeps its proportions; the offsets then
    // centre it in the space left over.
    const double scale =
        std::min((kCellWidth - 2 * kMargin) / (maxX - minX), (room - 2 * kMargin) / (maxY - minY));
    const double offsetX = left + (kCellWidth - scale * (maxX - minX)) / 2;
    const double offsetY = top + (room - scale * (maxY - minY)) / 2;
    for (int k = 0; k < ShapeCount(set); ++k) {
      POINT points[kMaxVertices];
      int count = 0;
      for (int j = 0; j < VertexCount(set.shapes[k]); ++j) {
        const GeoPoint& p = set.shapes[k].vertices[j];
        // Leaves out the same vertices as the measuring pass, and a shape left with fewer than
        // three is not drawn.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        points[count++] = POINT{Pixel(offsetX + scale * (p.x - minX)), Pixel(offsetY + scale * (p.y - minY))};
      }
      if (count >= 3) DrawPolygon(hdc, points, count, silhouette, outlines ? black : nullptr);
      Unclip(hdc, width, height);
    }
  }
  DeleteObject(silhouette);
  DeleteObject(grid);
  DeleteObject(black);
  // Saving needs the device context, so the result is kept until that is deleted.
  const BOOL saved = SaveImageDC(hdc, path);
  DeleteImageDC(hdc);
  return saved ? 1 : 0;
}
