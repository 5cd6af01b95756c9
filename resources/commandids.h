// SPDX-License-Identifier: MIT
// The command identifiers, as the menu and the buttons send them in
// WM_COMMAND. Other programs send them too, over the command channel, so
// this header needs nothing else.
#pragma once

constexpr int IDM_FIRST = 1;  // the lowest identifier the window takes
constexpr int IDM_LAST = 29;  // the highest

// Puzzle set files: Game (1 to 3) and Editor (6 to 12, 24).
constexpr int IDM_OPENPLAYBYNAME = 1;  // asks for a file, then as IDM_OPENPLAY
constexpr int IDM_OPENPLAY = 2;
constexpr int IDM_CLOSEPLAY = 3;
constexpr int IDM_NEWEDIT = 6;
constexpr int IDM_OPENEDIT = 7;
constexpr int IDM_CLOSEEDIT = 8;
constexpr int IDM_WRITERECORD = 9;
constexpr int IDM_NEXTRECORD = 10;
constexpr int IDM_PREVRECORD = 11;
constexpr int IDM_REWRITERECORD = 12;
constexpr int IDM_APPEND = 24;

// The two push buttons.
constexpr int IDM_NEXTBUTTON = 13;
constexpr int IDM_PREVBUTTON = 14;

// The menu items: Game.
constexpr int IDM_NEXT = 4;
constexpr int IDM_PREV = 5;
constexpr int IDM_EXIT = 18;
// View, Puzzle and Configure.
constexpr int IDM_BORDER = 15;
constexpr int IDM_SOLVE = 21;
constexpr int IDM_INITIAL = 22;
constexpr int IDM_GROUPMOVE = 25;
// Help.
constexpr int IDM_CONTENTS = 19;
constexpr int IDM_SUPPORT = 29;
constexpr int IDM_OMBUDSMAN = 28;
constexpr int IDM_ABOUT = 27;

// Commands added since: they take identifiers from 100 up, so that 30 to 99
// still change nothing. Game: choose a puzzle set and play it in one step
// (the play file closed and the new one opened, as 3 and 2 do), and choose
// a puzzle of the open set from a list.
constexpr int IDM_PLAYSET = 100;
constexpr int IDM_CHOOSEPUZZLE = 101;
