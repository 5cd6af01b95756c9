// SPDX-License-Identifier: MIT
#include "interaction/invalidate.h"

#include "geometry/pixels.h"
#include "model/board.h"

void InvalidateShape(HWND hwnd, Shape shape) {
  CopyShapetotype(board.pApt, shape);
  HRGN region = CreatePolygonRgn(board.pApt, VertexCount(shape), ALTERNATE);
  InvalidateRgn(hwnd, region, TRUE);
  // InvalidateRgn has already added the area to the window's update region, so the handle can go.
  DeleteObject(region);
}
