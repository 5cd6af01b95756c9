// SPDX-License-Identifier: MIT
// The one way a gesture asks for a repaint: the polygon of a Shape, erased
// and painted again at the next paint.
#pragma once

#include "model/shapes.h"
#include "platform/win16.h"

// Invalidates, with erasing, the polygon region of shape in hwnd. The region
// lives only for this call.
void InvalidateShape(HWND hwnd, Shape shape);
