// SPDX-License-Identifier: MIT
// The logo dialog's procedure: it loads the two bitmaps when the dialog
// opens, paints them at fixed device positions, lets only Continue end the
// dialog, and frees the bitmaps when the dialog goes.
#include "logo/logo.h"

#include "logo/dib.h"

BYTE* logoDib1 = nullptr;
BYTE* logoDib2 = nullptr;

namespace {

constexpr WPARAM kContinueId = 0;

void Release(BYTE** dib) {
  if (*dib) {
    FreeDib(*dib);
    *dib = nullptr;
  }
}

// One bitmap, whole, at natural size with its top-left corner at (x, y).
void PaintDib(HDC hdc, BYTE* dib, int x, int y) {
  BYTE* bits = DibBits(dib);
  const int width = DibWidth(dib);
  const int height = DibHeight(dib);
  SetStretchBltMode(hdc, COLORONCOLOR);
  SetDIBitsToDevice(hdc, x, y, width, height, 0, 0, 0, static_cast<UINT>(height), bits,
                    reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS);
}

void OpenLogo(HWND hwnd) {
  Release(&logoDib1);
  Release(&logoDib2);
  logoDib1 = ReadDibFile("tgwpriml.bmp");
  if (!logoDib1)
    MessageBox(hwnd, TranslateText("Could not open DIB file"), TranslateText("Message"),
               MB_ICONEXCLAMATION | MB_OK);
  logoDib2 = ReadDibFile("tgwasp.bmp");  // the emblem is optional: no message
}

void PaintLogo(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  if (hdc) {
    if (logoDib1) PaintDib(hdc, logoDib1, 0, 0);
    if (logoDib2) PaintDib(hdc, logoDib2, 285, 75);
  }
  EndPaint(hwnd, &paint);
}

}  // namespace

BOOL TGWLOGOPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      OpenLogo(hwnd);
      return TRUE;  // the focus goes to the first tab stop, Continue
    case WM_PAINT:
      PaintLogo(hwnd);
      return FALSE;
    case WM_COMMAND:
      // Only Continue leaves; the cancel command of Esc and of a close
      // request is ignored.
      if (wParam == kContinueId) EndDialog(hwnd, 0);
      return TRUE;
    case WM_CLOSE:
      MessageBox(hwnd, TranslateText(" at the close "), "Tanglewisp", MB_OK);
      return FALSE;
    case WM_DESTROY:
      Release(&logoDib1);
      Release(&logoDib2);
      return FALSE;
    default:
      return FALSE;
  }
}
