#pragma once

#include "platform/win16.h"

// Puts the seven pieces in their starting rectangle and repaints.
void SetInitialLayout(HWND hwnd);
