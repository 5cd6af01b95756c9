// SPDX-License-Identifier: MIT
// The start-up logo dialog: two bitmaps read when it opens, a notice and a
// Continue button (the dialog template "Logo" among the resources).
#pragma once

#include "platform/win16.h"

// The bitmaps of "tgwpriml.bmp" and "tgwasp.bmp" while the dialog is open;
// null when not loaded.
extern BYTE* logoDib1;
extern BYTE* logoDib2;

// The dialog procedure of the logo dialog.
BOOL TGWLOGOPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
