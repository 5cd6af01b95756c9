// SPDX-License-Identifier: MIT
// The status line under the board, and the moments the board is judged:
// whether the puzzle is solved (play) and whether the pieces make a good
// puzzle (edit).
#pragma once

#include "platform/win16.h"

extern HWND statusLine;

// Creates the status line under the 480 board rows, across the board's 640
// columns, which the system made the client area's width; the client area
// grows by the line's height and the board keeps every pixel.
void CreateStatusLine(HWND hwnd);

// What the file commands tell it: a play file was opened (fileName names
// it), a record was read into the silhouette, an edit file was opened.
void NotePlayFileOpened();
void NoteSilhouetteRead();
void NoteEditFileOpened();

// After every command and every release: the solved check if one is due
// (in play mode), then the status line's text.
void BoardSettled(HWND hwnd);

// The text the status line shows for the board as it stands.
void StatusText(char* text, int size);
