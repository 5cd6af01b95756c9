// SPDX-License-Identifier: MIT
// Program entry: the log, the window class, the main window and the loop.
#include "app/winmain.h"

#include "app/mainwnd.h"

HINSTANCE appInstance;
HWND mainWindow;
std::FILE* logFile;

void OpenLog() {
  // Mode "w" empties the log of an earlier run; logFile is null if the file cannot be opened.
  logFile = std::fopen("tgw.log", "w");
}

void RegisterMainClass(HINSTANCE instance) {
  WNDCLASS wc{};
  // Without CS_DBLCLKS the window would get a second plain press instead of a double-click
  // message.
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = WNDPROC;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(instance, "iconb");
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszMenuName = "tgwmain";
  // CreateMainWindow must pass this same class name.
  wc.lpszClassName = "tgwmain";
  RegisterClass(&wc);
}

HWND CreateMainWindow(HINSTANCE instance) {
  return CreateWindow("tgwmain", "Tanglewisp", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
}

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char*, int nCmdShow) {
  appInstance = hInstance;
  OpenLog();
  if (!hPrevInstance) RegisterMainClass(hInstance);
  // Messages sent during creation arrive before this assignment, so their handlers must use their
  // own hwnd.
  mainWindow = CreateMainWindow(hInstance);
  ShowWindow(mainWindow, nCmdShow);
  UpdateWindow(mainWindow);
  MSG msg;
  // GetMessage returns 0 on WM_QUIT, whose wParam then becomes the exit code.
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return msg.wParam;
}
