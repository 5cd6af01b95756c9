// The start-up logo dialog.
#pragma once

#include "platform/win16.h"

BOOL TGWLOGOPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
