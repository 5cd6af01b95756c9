// SPDX-License-Identifier: MIT
// The starting layout, written into the board's pieces by the Initial command.
#include "model/layout.h"

#include "model/board.h"

void PlaceInitialLayout(ShapeSet* target) {
  target->count = kLayoutPieces;
  for (int k = 0; k < kLayoutPieces; ++k) {
    Shape& shape = target->shapes[k];
    shape.count = static_cast<std::int16_t>(initialLayout[k].count);
    for (int j = 0; j < initialLayout[k].count; ++j) {
      shape.vertices[j].x = initialLayout[k].xy[j][0];
      shape.vertices[j].y = initialLayout[k].xy[j][1];
    }
  }
}

void SetInitialLayout(HWND hwnd) {
  PlaceInitialLayout(&board.pieces);
  InvalidateRect(hwnd, nullptr, TRUE);
}
