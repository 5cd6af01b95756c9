// SPDX-License-Identifier: MIT
// Texts the game shows for the puzzle chooser, the choice of a puzzle set
// and a solve, kept together so that they are found in one place.
#pragma once

#include "platform/win16.h"

// The status line after a solve: the mark before the line, and the set's
// count after it (solved, then the set's puzzles).
constexpr char kSolvedMark[] = "\u2713 ";
constexpr const char* kSolvedCount = TranslatableText(" - %ld of %ld solved");

// The puzzle chooser: its title, and the count line above the list.
constexpr const char* kChooserTitle = TranslatableText("Choose a Puzzle");
constexpr const char* kChooserCount = TranslatableText("%ld of %ld solved");
