// The command table: every menu choice, button press and command another
// program sends arrives here with its identifier.
#include "app/commands.h"

#include "app/filecommands.h"
#include "app/infotexts.h"
#include "app/mainwnd.h"
#include "app/winmain.h"
#include "model/board.h"
#include "model/layout.h"
#include "model/setfile.h"

namespace {

constexpr UINT kBorder = 15;
constexpr UINT kGroupMove = 25;

void ToggleBorder(HWND hwnd) {
  if (board.borderOn == 0) {
    CheckMenuItem(GetMenu(hwnd), kBorder, MF_CHECKED);
    board.pieceStyle.border = 1;
    board.borderOn = 1;
  } else {
    CheckMenuItem(GetMenu(hwnd), kBorder, MF_UNCHECKED);
    board.pieceStyle.border = 0;
    board.borderOn = 0;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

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

void ToggleGroupMove(HWND hwnd) {
  if (board.groupMove == 0) {
    CheckMenuItem(GetMenu(hwnd), kGroupMove, MF_CHECKED);
    board.groupMove = 1;
  } else {
    CheckMenuItem(GetMenu(hwnd), kGroupMove, MF_UNCHECKED);
    board.groupMove = 0;
  }
}

void Exit(HWND hwnd) {
  CloseSetFile(&board.editFile);
  SendMessage(hwnd, WM_CLOSE, 0, 0);
}

}  // namespace

LRESULT DoCommand(HWND hwnd, WPARAM id, LPARAM lParam) {
  switch (id) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 24:
      FileCommand(hwnd, id, lParam);
      break;
    case kBorder:
      ToggleBorder(hwnd);
      break;
    case 18:
      Exit(hwnd);
      return 0;
    case 19:
      WinHelp(hwnd, "tgwhlpu.hlp", HELP_CONTENTS, 0);
      break;
    case 21:
      ToggleSolve(hwnd);
      break;
    case 22:
      SetInitialLayout(hwnd);
      break;
    case kGroupMove:
      ToggleGroupMove(hwnd);
      break;
    case 27:
      DialogBox(appInstance, "AboutBox", hwnd, aboutDialogProc);
      break;
    case 28:
      ShowOmbudsmanStatement(hwnd);
      break;
    case 29:
      ShowProductSupport(hwnd);
      break;
    default:  // 16, 17, 20, 23, 26 and every identifier outside 1 to 29
      break;
  }
  return DefWindowProc(hwnd, WM_COMMAND, id, lParam);
}
