// SPDX-License-Identifier: MIT
// The main window procedure: a table of the messages the window handles,
// the twelve it always had and, later, the wheel and the opening of a
// menu; everything else goes to the default window procedure.
#include "app/mainwnd.h"

#include <cstring>

#include "app/about.h"
#include "app/chooser.h"
#include "app/commands.h"
#include "app/filecommands.h"
#include "app/solving.h"
#include "app/status.h"
#include "app/winmain.h"
#include "interaction/mouse.h"
#include "interaction/wheel.h"
#include "logo/logo.h"
#include "model/board.h"
#include "render/paint.h"
#include "resources/commandids.h"

// Routes each window message through a table to a handler, which either answers it or passes it on
// to the default procedure. WM_CREATE builds the buttons, menu and starting board state, then
// opens the first set by sending the window its own commands. Mouse handlers unpack the
// coordinates and record whether a button is held; releases and effective wheel turns end with
// NoteBoardMoved and then BoardSettled. The handles and dialog procedures here stay null until
// WM_CREATE fills them, and the command code relies on them.
HWND nextButton;
HWND prevButton;
DLGPROC aboutDialogProc;
DLGPROC logoDialogProc;

namespace {

// Counted from zero: four menus stay to the left of the inserted one.
constexpr UINT kEditorMenuPosition = 4;  // before Help

// The cast keeps the sign, since a position can lie left of or above the window: a low word of
// 0xFFFB is -5, not 65531.
int MouseX(LPARAM lParam) {
  return static_cast<std::int16_t>(LOWORD(lParam));
}
int MouseY(LPARAM lParam) {
  return static_cast<std::int16_t>(HIWORD(lParam));
}

LRESULT OnCreate(HWND hwnd, UINT, WPARAM, LPARAM) {
  aboutDialogProc = MakeProcInstance(ABOUTDLGPROC, appInstance);
  logoDialogProc = MakeProcInstance(TGWLOGOPROC, appInstance);
  // For a child window the menu argument carries its identifier, so a click comes back as
  // WM_COMMAND with IDM_NEXTBUTTON. Both buttons must exist before IDM_OPENPLAY is sent below,
  // which enables one and disables the other.
  nextButton =
      CreateWindow("BUTTON", TranslateText("Next"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 50, 50, hwnd,
                   reinterpret_cast<HMENU>(std::uintptr_t{IDM_NEXTBUTTON}), appInstance, nullptr);
  prevButton =
      CreateWindow("BUTTON", TranslateText("Prev"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 50, 0, 50, 50,
                   hwnd, reinterpret_cast<HMENU>(std::uintptr_t{IDM_PREVBUTTON}), appInstance, nullptr);
  CreateStatusLine(hwnd);
  InsertMenu(GetMenu(hwnd), kEditorMenuPosition, MF_BYPOSITION | MF_POPUP, LoadMenu(appInstance, "tgwedit"),
             nullptr);
  StartProgress();
  board.solveState = 1;
  InitFileDialog(hwnd);
  board.pieceStyle = DrawStyle{1, 1, 0, 0, 255};
  board.selectedStyle = DrawStyle{1, 1, 0, 0, 255};
  board.puzzleStyle = DrawStyle{0, 1, 255, 0, 255};
  board.selected = -1;
  NoteButtonHeld(0);
  // The mark must agree with borderOn, set to 1 below, because ToggleBorder looks only at that
  // field.
  CheckMenuItem(GetMenu(hwnd), IDM_BORDER, MF_CHECKED);
  board.groupMove = 0;
  board.borderOn = 1;
  // IDM_OPENPLAY opens whatever name stands here without asking, so the name has to be in place
  // first.
  std::strcpy(board.fileName, "tgwsets.gdb");
  // Each SendMessage finishes before the next line runs: the set is opened and its first read
  // attempted before the pieces are laid out.
  SendMessage(hwnd, WM_COMMAND, IDM_OPENPLAY, 0);
  SendMessage(hwnd, WM_COMMAND, IDM_INITIAL, 0);
  // The dialog is modal, so WM_CREATE is not answered until it closes.
  DialogBox(appInstance, "Logo", hwnd, logoDialogProc);
  return 0;
}

LRESULT OnDestroy(HWND, UINT, WPARAM, LPARAM) {
  PostQuitMessage(0);
  return 0;
}

LRESULT OnPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  PaintBoard(hwnd);
  return 0;
}

LRESULT OnClose(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (logFile) {
    std::fclose(logFile);
    // Cleared so that a second WM_CLOSE does not close the same log twice.
    logFile = nullptr;
  }
  // The default handling destroys the window, which brings WM_DESTROY and ends the message loop.
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT OnCommand(HWND hwnd, UINT, WPARAM wParam, LPARAM lParam) {
  return DoCommand(hwnd, wParam, lParam);
}

LRESULT OnMouseMove(HWND hwnd, UINT, WPARAM, LPARAM lParam) {
  MouseMove(hwnd, MouseX(lParam), MouseY(lParam));
  return 0;
}

LRESULT OnButtonDown(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  NoteButtonHeld(1);
  ButtonDown(hwnd, MouseX(lParam), MouseY(lParam));
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The button is noted as up and the drag ended before the board is checked.
LRESULT OnButtonUp(HWND hwnd, UINT, WPARAM, LPARAM) {
  NoteButtonHeld(0);
  ButtonUp();
  NoteBoardMoved();
  BoardSettled(hwnd);
  return 0;
}

// The second press of a double click arrives as this message instead of a button-down, so the hold
// is noted here too; the release that follows clears it.
LRESULT OnDoubleClick(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  NoteButtonHeld(1);
  DoubleClick(hwnd, message, MouseX(lParam), MouseY(lParam));
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// A turn by the wheel is put down at once: the solved check follows it as
// it follows a release.
LRESULT OnMouseWheel(HWND hwnd, UINT, WPARAM wParam, LPARAM lParam) {
  // The low 16 bits of wParam are taken as a signed turn: 0xFF88 is -120. A result of 0 skips the
  // check.
  if (WheelTurn(hwnd, static_cast<std::int16_t>(wParam), MouseX(lParam), MouseY(lParam))) {
    NoteBoardMoved();
    BoardSettled(hwnd);
  }
  return 0;
}

LRESULT OnInitMenuPopup(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  InitMenuPopup(hwnd);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

struct MessageEntry {
  UINT message;
  LRESULT (*handler)(HWND, UINT, WPARAM, LPARAM);
};

// The first matching row wins, so a second row for the same message would not be reached.
const MessageEntry messageTable[] = {
    {WM_CREATE, OnCreate},
    {WM_DESTROY, OnDestroy},
    {WM_PAINT, OnPaint},
    {WM_CLOSE, OnClose},
    {WM_COMMAND, OnCommand},
    {WM_MOUSEMOVE, OnMouseMove},
    {WM_LBUTTONDOWN, OnButtonDown},
    {WM_RBUTTONDOWN, OnButtonDown},
    {WM_LBUTTONUP, OnButtonUp},
    {WM_RBUTTONUP, OnButtonUp},
    {WM_LBUTTONDBLCLK, OnDoubleClick},
    {WM_RBUTTONDBLCLK, OnDoubleClick},
    {WM_MOUSEWHEEL, OnMouseWheel},
    {WM_INITMENUPOPUP, OnInitMenuPopup},
};

}  // namespace

LRESULT WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  for (const MessageEntry& entry : messageTable) {
    if (entry.message == message) return entry.handler(hwnd, message, wParam, lParam);
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}
