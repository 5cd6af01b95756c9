// SPDX-License-Identifier: MIT
// A top-level window's frame round its client area: the body that holds the
// client area over the lines the frame shows under it (a status line), and
// the window's first size on the screen. Only platform/ sees this.
#pragma once

#include <QWidget>

class QMainWindow;
struct HWND__;

namespace platform {

class ClientArea;

// Makes the frame's body: the client area, filling what the menu bar and the
// lines under it leave.
void MakeBody(QMainWindow* frame, ClientArea* client);

// Whether a control at row top of window's client area goes under the
// client area, into the frame: the system still chooses the window's size
// and the control lies below the client area's rows.
bool GoesUnderClient(const HWND__* window, int top);

// Puts a line of the given height under the client area, across the frame;
// the frame grows by its height and the client area keeps its size.
void PutUnderClient(HWND__* window, QWidget* line, int height);

// Called as a window the system sized first shows: makes it fit the
// screen's available area, scaling the board down, and once more when the
// desktop has framed it.
void FitToScreen(HWND__* window);

}  // namespace platform
