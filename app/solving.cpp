// SPDX-License-Identifier: MIT
#include "app/solving.h"

#include <cstdint>

#include "interaction/invalidate.h"
#include "model/board.h"
#include "model/progress.h"
#include "model/solved.h"
#include "model/validate.h"

namespace {

// Meaningful only while haveShownKey is set; ForgetShownPuzzle leaves the old key in place.
std::uint64_t shownKey;
int haveShownKey;
int checkDue;
int solvedNow;
int toldUnwritable;  // the one box of a run about a progress file that cannot be written

void Snap(HWND hwnd, const PieceMatch& match) {
  for (int k = 0; k < ShapeCount(board.pieces); ++k) {
    Shape& piece = board.pieces.shapes[k];
    // SnapPiece changes the piece in place, so its old outline is copied first: both the place it
    // left and the place it takes need repainting.
    const Shape before = piece;
    if (!SnapPiece(piece, k, board.puzzle, match)) continue;
    InvalidateShape(hwnd, before);
    InvalidateShape(hwnd, piece);
  }
}

void Remember(HWND hwnd) {
  if (!haveShownKey || WasSolved(shownKey)) return;
  // A failed write is told once; later failures return here silently until StartProgress clears
  // the flag.
  if (RecordSolved(shownKey) || toldUnwritable) return;
  toldUnwritable = 1;
  MessageBeep(0);
  MessageBox(
      hwnd,
      TranslateText("Solved puzzles cannot be remembered: the file tgwsolved.txt cannot be written in this "
                    "folder. Play goes on."),
      TranslateText("Message"), MB_ICONEXCLAMATION | MB_OK);
}

}  // namespace

void StartProgress() {
  LoadProgress();
  toldUnwritable = 0;
  ForgetShownPuzzle();
}

void ShowPuzzle(const ShapeSet& puzzle) {
  shownKey = PuzzleKey(puzzle);
  haveShownKey = 1;
  // The last verdict was about the previous silhouette, so it is dropped until CheckSolved runs
  // again.
  solvedNow = 0;
}

void ForgetShownPuzzle() {
  haveShownKey = 0;
  solvedNow = 0;
}

void NoteBoardMoved() {
  checkDue = 1;
}

int CheckDue() {
  return checkDue;
}

void CheckSolved(HWND hwnd, int playable) {
  checkDue = 0;
  PieceMatch match;
  // The order of the tests keeps PuzzleSolved from running on a short or unsound record, and Snap
  // reads match only after it has succeeded.
  solvedNow = playable && RecordProblemOf(board.puzzle) == kRecordSound &&
              PuzzleSolved(board.pieces, board.puzzle, &match);
  if (!solvedNow) return;
  Snap(hwnd, match);
  Remember(hwnd);
}

int PuzzleSolvedNow() {
  return solvedNow;
}

int SolvedBefore() {
  return haveShownKey && WasSolved(shownKey);
}
