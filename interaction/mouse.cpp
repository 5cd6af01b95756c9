#include "interaction/mouse.h"

void ButtonDown(HWND, int, int) {}
void MouseMove(HWND, int, int) {}
void ButtonUp() {}
void DoubleClick(HWND, UINT, int, int) {}
