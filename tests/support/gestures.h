// SPDX-License-Identifier: MIT
// Gestures as a player, or a hostile program, might give them to the main
// window: presses, moves, releases and double-clicks of either button, and
// the board commands (Solve, Initial, Border, Group Move), each through the
// window procedure as the message loop would hand them on.
#pragma once

#include <cstdint>

namespace gestures {

enum Kind : std::uint8_t {
  kLeftDown,
  kRightDown,
  kMove,
  kLeftUp,
  kRightUp,
  kLeftDoubleClick,  // press, release and double-click, the button still held
  kRightDoubleClick,
  kBoardCommand,  // Solve, Initial, Border or Group Move, by x
  kPaint,         // the queue and the paints it asks for
  kKinds
};

struct Step {
  std::uint8_t kind;  // taken modulo kKinds
  std::int16_t x;
  std::int16_t y;
};

// Gives one step to the game's main window; the buttons held are kept from
// step to step, as the mouse keeps them.
void Run(const Step& step);

// Lets go of every button and runs the queue.
void Finish();

}  // namespace gestures
