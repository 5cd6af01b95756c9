// SPDX-License-Identifier: MIT
// A contact sheet of a puzzle set's silhouettes, drawn with the layer's GDI
// calls on an off-screen surface and saved as a PNG file.
#pragma once

#include <vector>

#include "model/shapes.h"

constexpr int kSheetColumns = 8;
constexpr int kCellWidth = 160;
constexpr int kCellHeight = 120;
// The foot of each cell left free for its caption.
constexpr int kCaptionHeight = 14;

// Each record scaled into its own cell, left to right and top to bottom;
// with outlines 1 every piece gets a black frame as well. 1 on success.
int RenderSheet(const std::vector<ShapeSet>& records, const char* path, int outlines);
