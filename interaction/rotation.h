// SPDX-License-Identifier: MIT
// The rotation gesture's step, run by the move handler in rotate mode.
#pragma once

#include "platform/win16.h"

// Turns the selected piece about the double-click point by the horizontal
// travel since the previous move; the first move only records where the
// mouse is.
void RotationStep(HWND hwnd, int x, int y);
