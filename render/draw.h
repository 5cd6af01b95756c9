// SPDX-License-Identifier: MIT
// Painting Shapes with a DrawStyle.
#pragma once

#include "model/shapes.h"
#include "platform/win16.h"

// Fills or frames one Shape, then outlines it if the style says so.
void DrawShape(HDC hdc, Shape shape, DrawStyle style);

// Paints the selected Shape first, then every other Shape in index order, so
// that the selected one lies beneath the others.
void DrawShapeSet(HDC hdc, ShapeSet set, DrawStyle styleOthers, std::int16_t selectedIndex,
                  DrawStyle styleSelected);
