// SPDX-License-Identifier: MIT
#include "render/paint.h"

#include "model/board.h"
#include "render/draw.h"

void PaintBoard(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  if (board.fileMode == kFilePlay) {
    DrawShapeSet(hdc, board.puzzle, board.puzzleStyle, -1, board.puzzleStyle);
    // The solution outlines show in this one paint only.
    board.puzzleStyle.border = 0;
  }
  DrawShapeSet(hdc, board.pieces, board.pieceStyle, board.selected, board.selectedStyle);
  EndPaint(hwnd, &paint);
}
