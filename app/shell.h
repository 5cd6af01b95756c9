// The application shell's program-wide values and entry points.
#pragma once

#include <cstdio>

#include "platform/win16.h"

extern HINSTANCE appInstance;
extern HWND mainWindow;
extern std::FILE* logFile;
extern HWND nextButton;
extern HWND prevButton;
extern DLGPROC aboutDialogProc;
extern DLGPROC logoDialogProc;

// The main window procedure.
LRESULT WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The steps of program entry before the message loop, each as WinMain takes
// it: the log, the window class, the main window.
void OpenLog();
void RegisterMainClass(HINSTANCE instance);
HWND CreateMainWindow(HINSTANCE instance);

// The command table: runs command id and answers the command message.
LRESULT DoCommand(HWND hwnd, WPARAM id, LPARAM lParam);

BOOL ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
