// SPDX-License-Identifier: MIT
// The mouse gestures: press, drag, release and the rotation. They change the
// board and invalidate what they changed; they never paint.
#pragma once

#include "platform/win16.h"

void ButtonDown(HWND hwnd, int x, int y);
void MouseMove(HWND hwnd, int x, int y);
void ButtonUp();
void DoubleClick(HWND hwnd, UINT message, int x, int y);
