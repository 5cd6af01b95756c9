// SPDX-License-Identifier: MIT
// Captions on a contact sheet: each cell's puzzle number and name, drawn
// with Qt's text on the saved image, since the game's drawing has no text.
#pragma once

#include <string>
#include <vector>

// Writes captions[i] into the foot of cell i of the sheet saved at path,
// cells as RenderSheet lays them out; 1 on success.
int CaptionSheet(const char* path, const std::vector<std::string>& captions);
