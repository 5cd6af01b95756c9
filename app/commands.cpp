// SPDX-License-Identifier: MIT
// The command table: every menu choice, button press and command another
// program sends arrives here with its identifier.
#include "app/commands.h"

#include "app/chooser.h"
#include "app/filecommands.h"
#include "app/infotexts.h"
#include "app/mainwnd.h"
#include "app/solving.h"
#include "app/status.h"
#include "app/winmain.h"
#include "model/board.h"
#include "model/layout.h"
#include "model/setfile.h"
#include "resources/commandids.h"

namespace {

// Three things change together: the menu check mark, the pieces' border style and borderOn. Only
// borderOn is tested, so a change that leaves one behind would make the mark and the drawing
// disagree.
void ToggleBorder(HWND hwnd) {
  if (board.borderOn == 0) {
    CheckMenuItem(GetMenu(hwnd), IDM_BORDER, MF_CHECKED);
    board.pieceStyle.border = 1;
    board.borderOn = 1;
  } else {
    CheckMenuItem(GetMenu(hwnd), IDM_BORDER, MF_UNCHECKED);
    board.pieceStyle.border = 0;
    board.borderOn = 0;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

// The state alternates between 1 and 2, and any value other than 1 falls back to 1. WM_CREATE sets
// 1, so the first command gives state 2 and turns the silhouette's border on.
void ToggleSolve(HWND hwnd) {
  if (board.solveState == 1) {
    board.puzzleStyle.border = 1;
    board.solveState = 2;
  } else {
    board.solveState = 1;
    board.puzzleStyle.border = 0;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Unlike the two toggles above, this one asks for no repaint.
void ToggleGroupMove(HWND hwnd) {
  if (board.groupMove == 0) {
    CheckMenuItem(GetMenu(hwnd), IDM_GROUPMOVE, MF_CHECKED);
    board.groupMove = 1;
  } else {
    CheckMenuItem(GetMenu(hwnd), IDM_GROUPMOVE, MF_UNCHECKED);
    board.groupMove = 0;
  }
}

void Exit(HWND hwnd) {
  // The edit file is closed first because SendMessage returns only after WM_CLOSE has been
  // handled, and by default that destroys the window.
  CloseSetFile(&board.editFile);
  SendMessage(hwnd, WM_CLOSE, 0, 0);
}

}  // namespace

// Commands can nest: in play mode IDM_NEXTBUTTON sends IDM_NEXT, which runs through here
// completely, BoardSettled included, before the outer call reaches its own BoardSettled.
LRESULT DoCommand(HWND hwnd, WPARAM id, LPARAM lParam) {
  switch (id) {
    case IDM_OPENPLAYBYNAME:
    case IDM_OPENPLAY:
    case IDM_CLOSEPLAY:
    case IDM_NEXT:
    case IDM_PREV:
    case IDM_NEWEDIT:
    case IDM_OPENEDIT:
    case IDM_CLOSEEDIT:
    case IDM_WRITERECORD:
    case IDM_NEXTRECORD:
    case IDM_PREVRECORD:
    case IDM_REWRITERECORD:
    case IDM_NEXTBUTTON:
    case IDM_PREVBUTTON:
    case IDM_APPEND:
      // lParam matters to IDM_NEXT: a low word of 1 disables Prev, any other value enables it.
      FileCommand(hwnd, id, lParam);
      break;
    case IDM_BORDER:
      ToggleBorder(hwnd);
      break;
    case IDM_EXIT:
      Exit(hwnd);
      // Returns at once, as the code after the switch would use a window that WM_CLOSE may already
      // have destroyed.
      return 0;
    case IDM_CONTENTS:
      WinHelp(hwnd, "tgwhlpu.hlp", HELP_CONTENTS, 0);
      break;
    case IDM_SOLVE:
      ToggleSolve(hwnd);
      break;
    case IDM_INITIAL:
      SetInitialLayout(hwnd);
      // Noted before the BoardSettled call below, in the same order as after a button release or a
      // wheel turn.
      NoteBoardMoved();
      break;
    case IDM_GROUPMOVE:
      ToggleGroupMove(hwnd);
      break;
    case IDM_ABOUT:
      DialogBox(appInstance, "AboutBox", hwnd, aboutDialogProc);
      break;
    case IDM_OMBUDSMAN:
      ShowOmbudsmanStatement(hwnd);
      break;
    case IDM_SUPPORT:
      ShowProductSupport(hwnd);
      break;
    case IDM_PLAYSET:
      PlayAnotherSet(hwnd);
      break;
    case IDM_CHOOSEPUZZLE:
      ChoosePuzzle(hwnd);
      break;
    default:  // 16, 17, 20, 23, 26 and every identifier but 1 to 29, 100 and 101
      break;
  }
  BoardSettled(hwnd);
  return DefWindowProc(hwnd, WM_COMMAND, id, lParam);
}
