// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win16.h"

// The paint pass: the silhouette in play mode, then the pieces.
void PaintBoard(HWND hwnd);
