// SPDX-License-Identifier: MIT
// The rotation gesture: a double-click picks the piece and the centre, and
// each sideways move turns the piece by the distance travelled.
#include "interaction/rotation.h"

#include <cmath>
#include <cstdint>

#include "geometry/lines.h"
#include "geometry/rotate.h"
#include "interaction/invalidate.h"
#include "interaction/mouse.h"
#include "model/board.h"

namespace {

// Horizontal travel that turns a piece by one radian.
constexpr double kPixelsPerRadian = 2000.0;

}  // namespace

void DoubleClick(HWND, UINT message, int x, int y) {
  GeoLine edgeLine{};
  EdgeProximity proximity{};
  SetPoint(kPointFromCoords, board.hitPoint, board.hitPoint, static_cast<double>(x), static_cast<double>(y));
  // A miss leaves selected as the first click's release left it: no piece.
  HitTestShapeSet(board.hitPoint, board.pieces, board.selected, edgeLine, proximity);
  board.rotateSign = message == WM_RBUTTONDBLCLK ? 1 : -1;
  board.mouseMode = kMouseRotate;
}

void RotationStep(HWND hwnd, int x, int y) {
  if (board.lastMouse.x == -1) {
    board.lastMouse = MousePosition{x, y};
    return;
  }
  const auto d = static_cast<std::int32_t>(static_cast<std::uint32_t>(x) -
                                           static_cast<std::uint32_t>(board.lastMouse.x));
  // The button alone gives the sense of the turn, the distance its amount.
  const double angle = board.rotateSign * std::fabs(static_cast<double>(d)) / kPixelsPerRadian;
  board.lastMouse = MousePosition{x, y};
  if (board.selected < 0 || board.selected >= ShapeCount(board.pieces)) return;
  Shape& piece = board.pieces.shapes[board.selected];
  InvalidateShape(hwnd, piece);
  RotateShape(piece, board.hitPoint, angle);
  InvalidateShape(hwnd, piece);
}
