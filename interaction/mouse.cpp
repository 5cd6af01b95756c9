// SPDX-License-Identifier: MIT
// Press, drag and release: one piece, all pieces (Group Move), the
// silhouette, and the flip of a piece pressed near one of its edges.
#include "interaction/mouse.h"

#include <cstdint>

#include "geometry/lines.h"
#include "geometry/mirror.h"
#include "interaction/invalidate.h"
#include "interaction/rotation.h"
#include "model/board.h"

namespace {

// Mouse coordinates are 16-bit; the movement since the last message is
// taken in 16 bits as well, wrapping as the original arithmetic did.
std::int16_t Delta16(int now, std::int32_t before) {
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(before));
}

// Moves one Shape by (dx, dy), asking for its old and its new area to be
// painted again.
void MoveShape(HWND hwnd, Shape& shape, std::int16_t dx, std::int16_t dy) {
  InvalidateShape(hwnd, shape);
  const int n = VertexCount(shape);
  for (int i = 0; i < n; ++i) {
    shape.vertices[i].x += static_cast<double>(dx);
    shape.vertices[i].y += static_cast<double>(dy);
  }
  InvalidateShape(hwnd, shape);
}

void DragPieces(HWND hwnd, int x, int y) {
  if (board.lastMouse.x == -1) return;  // no reference position since the release
  const int count = ShapeCount(board.pieces);
  int first = 0;
  int last = count - 1;
  if (board.groupMove != 1) {
    // The selected piece alone, and only while it names a piece that exists.
    first = board.selected;
    last = board.selected;
    if (board.selected < 0 || board.selected >= count) last = first - 1;
  }
  const std::int16_t dx = Delta16(x, board.lastMouse.x);
  const std::int16_t dy = Delta16(y, board.lastMouse.y);
  for (int i = first; i <= last; ++i) MoveShape(hwnd, board.pieces.shapes[i], dx, dy);
  board.lastMouse = MousePosition{x, y};
}

void DragPuzzle(HWND hwnd, int x, int y) {
  if (board.lastMouse.x == -1) return;
  const std::int16_t dx = Delta16(x, board.lastMouse.x);
  const std::int16_t dy = Delta16(y, board.lastMouse.y);
  const int count = ShapeCount(board.puzzle);
  for (int i = 0; i < count; ++i) MoveShape(hwnd, board.puzzle.shapes[i], dx, dy);
  board.lastMouse = MousePosition{x, y};
}

}  // namespace

void ButtonDown(HWND hwnd, int x, int y) {
  GeoLine edgeLine{};
  EdgeProximity proximity{};
  SetPoint(kPointFromCoords, board.hitPoint, board.hitPoint, static_cast<double>(x), static_cast<double>(y));
  if (HitTestShapeSet(board.hitPoint, board.pieces, board.selected, edgeLine, proximity)) {
    board.dragTarget = kDragPieces;
    board.lastMouse = MousePosition{x, y};
    // Pressed near an edge: the piece turns over that edge at once, unless
    // the press starts a group drag.
    if (proximity.nearEdge == 1 && board.groupMove == 0) {
      Shape& piece = board.pieces.shapes[board.selected];
      InvalidateShape(hwnd, piece);
      MirrorShape(piece, edgeLine, proximity);
      InvalidateShape(hwnd, piece);
    }
  } else if (HitTestShapeSet(board.hitPoint, board.puzzle, board.selected, edgeLine, proximity)) {
    // The silhouette is only grabbed where no piece lies; it never flips.
    board.dragTarget = kDragPuzzle;
    board.lastMouse = MousePosition{x, y};
  }
  board.mouseMode = kMouseDrag;
}

void MouseMove(HWND hwnd, int x, int y) {
  switch (board.mouseMode) {
    case kMouseDrag:
      if (board.dragTarget == kDragPieces) {
        DragPieces(hwnd, x, y);
      } else if (board.dragTarget == kDragPuzzle) {
        DragPuzzle(hwnd, x, y);
      }
      break;
    case kMouseRotate:
      RotationStep(hwnd, x, y);
      break;
    default:  // idle
      break;
  }
}

void ButtonUp() {
  board.mouseMode = kMouseIdle;
  board.selected = -1;
  board.lastMouse.x = -1;  // y keeps its value; only x says "none"
}
