// SPDX-License-Identifier: MIT
// Turning a piece by the mouse wheel: each notch over a piece turns it by
// 45 degrees about the centre of its area, away from the player counter-
// clockwise, toward the player clockwise.
#pragma once

#include "platform/win16.h"

// The window saw a button go down (1) or up (0), or was made (0); the wheel
// turns nothing while a button is held, and a part of a notch is dropped.
void NoteButtonHeld(int held);

// The wheel travelled delta (WHEEL_DELTA a notch, positive away from the
// player) over (x, y). Parts of a notch add up until they make one. Returns
// 1 when a piece turned.
int WheelTurn(HWND hwnd, int delta, int x, int y);
