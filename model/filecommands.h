#pragma once

#include "platform/win16.h"

// Fills the open-file description once, for the owner window.
void InitFileDialog(HWND owner);

// Runs file command id (1 to 14 and 24) for the main window.
void FileCommand(HWND hwnd, WPARAM id, LPARAM lParam);
