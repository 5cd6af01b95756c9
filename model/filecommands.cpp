/*
 * Both entry points accept their arguments and return without doing anything.
 */
#include "model/filecommands.h"

void InitFileDialog(HWND) {}

void FileCommand(HWND, WPARAM, LPARAM) {}
