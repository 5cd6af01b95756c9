// SPDX-License-Identifier: MIT
// The layer's fast path on an X display: one record, one start and one stop.
//
// Takes over from the toolkit, for a top-level window's client area only:
// - the pointer: button 1 and 3 presses, releases and moves over the client
//   area (less the child controls over it) are read on a connection of the
//   layer's own, through an input-only window, and posted as messages at
//   once. So it re-does the toolkit's policy for them: input kept from a
//   window a modal window or a popup blocks, activation and focus on a press,
//   double clicks formed by the toolkit's interval and distance, positions
//   outside the client area dropped, a move the display has already sent a
//   later one after left out, a move to where the pointer already was left
//   out, and a release whose press went elsewhere (the click that closed a
//   menu) left out. Buttons 4 and 5, the wheel, go to the client area as the
//   toolkit's own wheel events.
// - showing a paint: the painted area of the backing image goes to the
//   window by one PutImage on the toolkit's own connection, and the
//   toolkit's backing store is brought up to date before the toolkit shows it
//   itself (an expose). The backing image lives in memory shared with the
//   server, so the put only names the area; where the server cannot share
//   memory (a display on another machine, a server without the extension),
//   or the image was made before the backend started, the put carries the
//   pixels.
// - the window manager's close request while a modal window is up, which the
//   toolkit would drop.
// - how the toolkit talks to the display: Qt's own event dispatcher in place
//   of GLib's and the core protocol's pointer events in place of the input
//   extension's, for the game only: programs it starts get the environment
//   the game was given.
//
// Leaves to the toolkit: every other window (menus, dialogs, boxes, the help
// window), the keyboard, the child controls and the menu bar, painting of
// the children, exposes, and, wherever it backs out, the client area's own
// mouse events and painting. The conditions under which it backs out are
// listed once, in LeftToToolkit in xbackend.cpp.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include "platform/win16.h"

namespace platform {

// Sets how the toolkit is to talk to the display; before the application
// object is made. The program and its tests run the toolkit alike.
void ChooseToolkitOptions();
// With the application object made: gives back the environment the game was
// given and, on X, opens the backend. Off X it does nothing but that.
void StartXBackend();
// Before the application object goes: releases everything StartXBackend and
// the windows took, in the reverse order.
void StopXBackend();

// Shows the painted area of a client area's backing image on the display at
// once. False where the backend leaves it to the toolkit, which must then
// repaint the area.
bool ShowOnDisplay(QWidget* client, const QImage& backing, const QRect& painted);

// A client area's backing image of the given size, in memory shared with
// the display where the backend can put from it, else an ordinary one. Its
// pixels are left as they come.
QImage NewBackingImage(const QSize& size);

// Reads the pointer over a top-level window's client area straight from the
// display where the backend runs; elsewhere the client area's own mouse
// events serve. Called once, when the client area is made.
void ReadPointerOnDisplay(HWND hwnd, QWidget* client);

}  // namespace platform
