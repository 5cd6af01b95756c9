// SPDX-License-Identifier: MIT
// Program entry: the values it sets up for the whole run, and the steps it
// takes before the message loop, each as WinMain takes it.
#pragma once

#include <cstdio>

#include "platform/win16.h"

extern HINSTANCE appInstance;
extern HWND mainWindow;
extern std::FILE* logFile;  // tgw.log, open from start-up until the close request

void OpenLog();
void RegisterMainClass(HINSTANCE instance);
HWND CreateMainWindow(HINSTANCE instance);
