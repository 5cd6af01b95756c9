// SPDX-License-Identifier: MIT
// The starting layout of the seven pieces: the rectangle from (10, 110) to
// (110, 310), the two large triangles above, the other five below.
#pragma once

#include "model/shapes.h"
#include "platform/win16.h"

constexpr int kLayoutPieces = 7;

// One piece of the layout: its vertex count and its vertices in order.
struct LayoutPiece {
  int count;
  double xy[4][2];
};

inline constexpr LayoutPiece initialLayout[kLayoutPieces] = {
    {3, {{10, 110}, {110, 110}, {10, 210}}},  {3, {{110, 110}, {110, 210}, {10, 210}}},
    {3, {{10, 210}, {60, 260}, {10, 310}}},   {4, {{10, 210}, {60, 210}, {110, 260}, {60, 260}}},
    {3, {{60, 260}, {60, 310}, {10, 310}}},   {4, {{60, 260}, {110, 260}, {110, 310}, {60, 310}}},
    {3, {{60, 210}, {110, 210}, {110, 260}}},
};

// Writes the layout into *target: its count becomes 7, and slots 0 to 6 get
// their vertex counts and the vertices in use. The eighth slot, the reserved
// bytes and the vertex slots beyond each count keep what they held.
void PlaceInitialLayout(ShapeSet* target);

// Puts the board's pieces in the starting layout and repaints.
void SetInitialLayout(HWND hwnd);
