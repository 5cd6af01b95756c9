// SPDX-License-Identifier: MIT
// The About box's dialog procedure.
#pragma once

#include "platform/win16.h"

BOOL ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
