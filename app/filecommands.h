// SPDX-License-Identifier: MIT
// The puzzle set file commands: opening a file for play or for editing,
// stepping through its records, writing the pieces as records, appending
// another file; and the open-file dialog that asks for the names.
#pragma once

#include "platform/win16.h"

// The program's one description of the open-file dialog, filled by
// InitFileDialog and reused for every dialog.
extern OPENFILENAME fileDialog;

// Fills the open-file description once, for the owner window.
void InitFileDialog(HWND owner);

// Shows the open-file dialog for owner with name as its name buffer (of
// sizeof board.fileName bytes): 1 when the user chose a file, whose full
// path is then in name; 0 when the dialog was cancelled or failed.
int PromptFileName(HWND owner, char* name);

// Runs file command id (1 to 14 and 24) for the main window.
void FileCommand(HWND hwnd, WPARAM id, LPARAM lParam);
