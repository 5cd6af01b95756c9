// SPDX-License-Identifier: MIT
// The command table.
#pragma once

#include "platform/win16.h"

// Runs command id and answers the command message.
LRESULT DoCommand(HWND hwnd, WPARAM id, LPARAM lParam);
