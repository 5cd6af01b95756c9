// SPDX-License-Identifier: MIT
// The About box's dialog procedure. Only OK (or Enter, through the default
// button) closes it; Escape's cancel command is left alone.
#include "app/about.h"

BOOL ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (wParam == IDOK) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
