// SPDX-License-Identifier: MIT
#include "render/draw.h"

#include "geometry/pixels.h"

namespace {

// This routine's own points; the gestures keep theirs in the board state.
POINT drawPoints[30];

COLORREF ColourOf(const DrawStyle& style) {
  return RGB(static_cast<BYTE>(style.red & 0xFF), static_cast<BYTE>(style.green & 0xFF),
             static_cast<BYTE>(style.blue & 0xFF));
}

}  // namespace

void DrawShape(HDC hdc, Shape shape, DrawStyle style) {
  CopyShapetotype(drawPoints, shape);
  HRGN region = CreatePolygonRgn(drawPoints, VertexCount(shape), ALTERNATE);
  SelectObject(hdc, region);
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  if (style.fill == 1) {
    HBRUSH colour = CreateSolidBrush(ColourOf(style));
    FillRgn(hdc, region, colour);
    DeleteObject(colour);
  } else {
    FrameRgn(hdc, region, black, 1, 1);
  }
  if (style.border == 1) FrameRgn(hdc, region, black, 1, 1);
  DeleteObject(region);
  DeleteObject(black);
}

void DrawShapeSet(HDC hdc, ShapeSet set, DrawStyle styleOthers, std::int16_t selectedIndex,
                  DrawStyle styleSelected) {
  // A selected index comes only from a hit test, so it lies below the slot
  // count; the guard keeps a stray value from reading past the slots.
  if (selectedIndex >= 0 && selectedIndex < kMaxShapes) {
    DrawShape(hdc, set.shapes[selectedIndex], styleSelected);
  }
  const int count = ShapeCount(set);
  for (int i = 0; i < count; ++i) {
    if (i == selectedIndex) continue;
    DrawShape(hdc, set.shapes[i], styleOthers);
  }
}
