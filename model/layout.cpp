// The starting layout: the seven pieces fill the rectangle from (10, 110) to
// (110, 310), the two large triangles above, the other five below.
#include "model/layout.h"

#include "model/board.h"

namespace {

struct LayoutPiece {
  int count;
  double xy[4][2];
};

const LayoutPiece initialLayout[7] = {
    {3, {{10, 110}, {110, 110}, {10, 210}}},  {3, {{110, 110}, {110, 210}, {10, 210}}},
    {3, {{10, 210}, {60, 260}, {10, 310}}},   {4, {{10, 210}, {60, 210}, {110, 260}, {60, 260}}},
    {3, {{60, 260}, {60, 310}, {10, 310}}},   {4, {{60, 260}, {110, 260}, {110, 310}, {60, 310}}},
    {3, {{60, 210}, {110, 210}, {110, 260}}},
};

}  // namespace

void SetInitialLayout(HWND hwnd) {
  board.pieces.count = 7;
  for (int k = 0; k < 7; ++k) {
    Shape& shape = board.pieces.shapes[k];
    shape.count = static_cast<std::int16_t>(initialLayout[k].count);
    for (int j = 0; j < initialLayout[k].count; ++j) {
      shape.vertices[j].x = initialLayout[k].xy[j][0];
      shape.vertices[j].y = initialLayout[k].xy[j][1];
    }
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}
