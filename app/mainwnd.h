// SPDX-License-Identifier: MIT
// The main window procedure, and what its creation makes for the run: the
// two push buttons and the dialog procedures' instances.
#pragma once

#include "platform/win16.h"

extern HWND nextButton;
extern HWND prevButton;
extern DLGPROC aboutDialogProc;
extern DLGPROC logoDialogProc;

LRESULT WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
