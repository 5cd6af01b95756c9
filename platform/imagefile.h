// SPDX-License-Identifier: MIT
// Off-screen drawing surfaces saved as image files, for tools that draw with
// the same GDI calls as the game (a contact sheet of puzzles, say).
#pragma once

#include "platform/win16.h"

// A device context on a white surface of the given size; DeleteImageDC ends it.
HDC CreateImageDC(int width, int height);
// Writes the surface as a PNG file; TRUE on success.
BOOL SaveImageDC(HDC hdc, const char* path);
void DeleteImageDC(HDC hdc);

// Writes an icon image, with its transparency, as a PNG file; TRUE on success.
BOOL SaveIconImage(const ICONIMAGE& icon, const char* path);
// Writes what a top-level window shows inside its frame (menu bar, controls
// and client area) as a PNG file; TRUE on success.
BOOL SaveWindowImage(HWND hwnd, const char* path);
// Copies the surface's pixels, row by row from the top, as COLORREF values
// into bits, which holds width * height of them; TRUE on success.
BOOL GetImageBits(HDC hdc, COLORREF* bits, int count);
