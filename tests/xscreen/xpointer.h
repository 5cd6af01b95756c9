// SPDX-License-Identifier: MIT
// The real pointer on the display in DISPLAY, through the X test extension,
// on a connection of its own as an input device would be. Kept apart from
// the toolkit's headers, which Xlib's macros would break.
#pragma once

class FakePointer {
 public:
  FakePointer();
  ~FakePointer();
  FakePointer(const FakePointer&) = delete;
  FakePointer& operator=(const FakePointer&) = delete;

  bool Usable() const;
  void MoveTo(int screenX, int screenY);
  void Button(int button, bool down);

 private:
  struct _XDisplay* display_ = nullptr;
};
