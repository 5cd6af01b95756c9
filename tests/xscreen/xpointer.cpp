// SPDX-License-Identifier: MIT
#include "tests/xscreen/xpointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// Leaves display_ null when the display cannot be opened or lacks XTEST; MoveTo and Button need it
// non-null, so check Usable first.
FakePointer::FakePointer() : display_(XOpenDisplay(nullptr)) {
  int event = 0, error = 0, major = 0, minor = 0;
  if (display_ && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
}

FakePointer::~FakePointer() {
  if (display_) XCloseDisplay(display_);
}

bool FakePointer::Usable() const {
  return display_ != nullptr;
}

void FakePointer::MoveTo(int screenX, int screenY) {
  // Screen -1 means the one the pointer is on.
  XTestFakeMotionEvent(display_, -1, screenX, screenY, CurrentTime);
  XSync(display_, False);
}

void FakePointer::Button(int button, bool down) {
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), down ? True : False, CurrentTime);
  // Waits until the server has processed the event, not until its receiver has.
  XSync(display_, False);
}
