// SPDX-License-Identifier: MIT
// The solved check of play mode: it runs after a release, after Initial and
// when the silhouette changes, never on a move. When the pieces solve the
// puzzle, every piece lying within the tolerance of a Shape of the
// silhouette is set exactly onto it, and the puzzle is remembered as solved.
#pragma once

#include "model/shapes.h"
#include "platform/win16.h"

// Reads the remembered progress; at window creation.
void StartProgress();

// A record was read into the silhouette: it is the puzzle now shown, known
// by its key even after a silhouette drag. Forget: no record is shown.
void ShowPuzzle(const ShapeSet& puzzle);
void ForgetShownPuzzle();

// The pieces or the silhouette were put down (a release, Initial, or a new
// silhouette): the check is due. It runs at these moments only.
void NoteBoardMoved();
int CheckDue();

// Runs the check on the board; playable 0 says the record shown cannot be a
// puzzle (a short record), which is never solved.
void CheckSolved(HWND hwnd, int playable);

int PuzzleSolvedNow();  // by the last check
int SolvedBefore();     // the shown puzzle, in this run or an earlier one
