// SPDX-License-Identifier: MIT
#include "tests/support/gestures.h"

#include "app/winmain.h"
#include "platform/testing.h"
#include "resources/commandids.h"

namespace gestures {

namespace {

// The MK_ flags of the buttons now down, sent as wParam with every mouse message. It outlives each
// Run call until Finish clears it.
WPARAM held = 0;

void Mouse(UINT message, const Step& step) {
  SendMessage(mainWindow, message, held, MAKELPARAM(static_cast<WORD>(step.x), static_cast<WORD>(step.y)));
}

// The second press arrives as the double-click message, not as another down. No release follows,
// so key stays in held until a later up step or Finish.
void DoubleClick(const Step& step, UINT down, UINT up, UINT doubleClick, WPARAM key) {
  held |= key;
  Mouse(down, step);
  held &= ~key;
  Mouse(up, step);
  held |= key;
  Mouse(doubleClick, step);
}

void BoardCommand(const Step& step) {
  constexpr WPARAM kCommands[] = {IDM_SOLVE, IDM_INITIAL, IDM_BORDER, IDM_GROUPMOVE};
  // The unsigned cast keeps the index in range for negative x: -1 becomes 65535, and 65535 % 4
  // picks entry 3, IDM_GROUPMOVE.
  SendMessage(mainWindow, WM_COMMAND, kCommands[static_cast<std::uint16_t>(step.x) % 4], 0);
}

}  // namespace

void Run(const Step& step) {
  switch (step.kind % kKinds) {
    case kLeftDown:
      // Changed before sending, so a press carries its own button's flag and a release no longer
      // does.
      held |= MK_LBUTTON;
      Mouse(WM_LBUTTONDOWN, step);
      break;
    case kRightDown:
      held |= MK_RBUTTON;
      Mouse(WM_RBUTTONDOWN, step);
      break;
    case kMove:
      Mouse(WM_MOUSEMOVE, step);
      break;
    case kLeftUp:
      held &= ~static_cast<WPARAM>(MK_LBUTTON);
      Mouse(WM_LBUTTONUP, step);
      break;
    case kRightUp:
      held &= ~static_cast<WPARAM>(MK_RBUTTON);
      Mouse(WM_RBUTTONUP, step);
      break;
    case kLeftDoubleClick:
      DoubleClick(step, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON);
      break;
    case kRightDoubleClick:
      DoubleClick(step, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON);
      break;
    case kBoardCommand:
      BoardCommand(step);
      break;
    default:
      platform::testing::PumpMessages();
      break;
  }
}

void Finish() {
  // Going through Run sends a real release and drops the flag, so the right button's release no
  // longer reports the left as down.
  if (held & MK_LBUTTON) Run({kLeftUp, 0, 0});
  if (held & MK_RBUTTON) Run({kRightUp, 0, 0});
  held = 0;
  platform::testing::PumpMessages();
}

}  // namespace gestures
