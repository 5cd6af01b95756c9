// SPDX-License-Identifier: MIT
// The player's ways to a puzzle: a puzzle set chosen and played in one step,
// and a puzzle of the open set chosen from a list, and what both need to
// know of the set: how many of its puzzles are solved, and which is the
// next one not yet solved.
#pragma once

#include "platform/win16.h"

// Command 100: asks for a puzzle set; when one is chosen, closes the play
// file and opens the new one as commands 3 and 2 do. A cancel changes
// nothing. Not while an edit file is open.
void PlayAnotherSet(HWND hwnd);

// Command 101: the list of the open play set's puzzles; the one chosen is
// shown as Next shows it on reaching it. Only in play mode with a play file.
void ChoosePuzzle(HWND hwnd);

// Before a popup of the menu bar opens: the states of the items of 100
// and 101, which follow the board rather than a command.
void InitMenuPopup(HWND hwnd);

// The play file was opened: what was known of the old set is forgotten.
void ForgetSetIndex();

// The set's puzzles solved, of how many; the set is read once for it.
void SolvedInSet(long* solved, long* total);

// The record the chooser starts on: the first puzzle not yet solved from
// the one shown on (from the first when none is), round to the start; the
// one shown when every puzzle is solved.
long FirstUnsolvedRecord();
