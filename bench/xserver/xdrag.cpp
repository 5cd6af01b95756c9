// SPDX-License-Identifier: MIT
// The X side of the real-server benchmark, on the display in DISPLAY:
//
//   xdrag launch LOG PROGRAM [ARGS...]
//     starts PROGRAM (output into LOG) and waits for its first mapped
//     top-level window and its first whole frame in it; prints the
//     program's process id, the milliseconds from launch to that frame and
//     those to the window's map.
//   xdrag drag X Y MOVES INTERVAL_US
//     presses button 1 at (X, Y) and walks the pointer round a square of
//     MOVES one-pixel moves (a quarter each right, down, left and up), one
//     move every INTERVAL_US microseconds, then releases. All input is XTEST,
//     as a real device gives it. Prints "moved" when the screen around the
//     path changed between the start and the far corner, else "still".
//
// One process drives the whole path: a process per move would cost the
// machine more than the step it measures.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool IsTopLevel(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  return !attributes.override_redirect && attributes.width > 1 && attributes.height > 1;
}

// Waits up to timeoutMs for a MapNotify of a top-level window; false on
// timeout. Leaves the window's place in *shown.
bool WaitForMap(Display* display, int timeoutMs, Clock::time_point start, XRectangle* shown) {
  while (MillisecondsSince(start) < timeoutMs) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      XWindowAttributes attributes;
      if (event.type != MapNotify || !IsTopLevel(display, event.xmap.window) ||
          !XGetWindowAttributes(display, event.xmap.window, &attributes))
        continue;
      *shown = XRectangle{static_cast<short>(attributes.x), static_cast<short>(attributes.y),
                          static_cast<unsigned short>(attributes.width),
                          static_cast<unsigned short>(attributes.height)};
      return true;
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 10);
  }
  return false;
}

bool Overlap(const XRectangle& a, const XRectangle& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The time of the window's first whole frame: the last drawing into its
// place before the screen there stays still for kStillMs. A mapped window
// may show only its background, or half its widgets, for a while; the
// player sees the program started once it is drawn.
constexpr int kStillMs = 500;
double WaitForFrame(Display* display, int damageEvent, const XRectangle& shown, double mappedMs,
                    Clock::time_point start) {
  double lastMs = mappedMs;
  while (MillisecondsSince(start) - lastMs < kStillMs && MillisecondsSince(start) < 20000) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != damageEvent + XDamageNotify) continue;
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      if (Overlap(damage.area, shown)) lastMs = MillisecondsSince(start);
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 5);
  }
  return lastMs;
}

int Launch(Display* display, const char* log, char** program) {
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fprintf(stderr, "the X server has no DAMAGE\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  // Drawing into any window shows on the root's, inferiors included.
  const Damage damage = XDamageCreate(display, root, XDamageReportRawRectangles);
  XSync(display, False);
  fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    const int out = open(log, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    setsid();  // outlives this helper, stopped by its own id
    execvp(program[0], program);
    std::fprintf(stderr, "cannot start %s: %s\n", program[0], std::strerror(errno));
    _exit(127);
  }
  XRectangle shown{};
  if (!WaitForMap(display, 20000, start, &shown)) {
    std::fprintf(stderr, "no window of %s within 20 s\n", program[0]);
    std::printf("%d -1 -1\n", static_cast<int>(pid));
    return 1;
  }
  const double mappedMs = MillisecondsSince(start);
  const double frameMs = WaitForFrame(display, damageEvent, shown, mappedMs, start);
  XDamageDestroy(display, damage);
  std::printf("%d %.1f %.1f\n", static_cast<int>(pid), frameMs, mappedMs);
  return 0;
}

// A checksum of the screen's pixels in a rectangle.
std::uint64_t ScreenSum(Display* display, int x, int y, int width, int height) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return 0;
  std::uint64_t sum = 1469598103934665603ull;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      sum ^= XGetPixel(image, column, row);
      sum *= 1099511628211ull;
    }
  }
  XDestroyImage(image);
  return sum;
}

void MoveTo(Display* display, int x, int y) {
  XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
  XSync(display, False);
}

int Drag(Display* display, int x, int y, int moves, int intervalUs) {
  int dummy = 0;
  if (!XTestQueryExtension(display, &dummy, &dummy, &dummy, &dummy)) {
    std::fprintf(stderr, "the X server has no XTEST\n");
    return 1;
  }
  const int side = moves / 4;
  const int screenWidth = DisplayWidth(display, DefaultScreen(display));
  const int screenHeight = DisplayHeight(display, DefaultScreen(display));
  // The square the pointer walks, with room for the piece around it.
  const int left = std::max(0, x - 120), top = std::max(0, y - 120);
  const int width = std::min(screenWidth - left, side + 240);
  const int height = std::min(screenHeight - top, side + 240);
  const auto pause = std::chrono::microseconds(intervalUs);

  MoveTo(display, x, y);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::uint64_t before = ScreenSum(display, left, top, width, height);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const int dx[4] = {1, 0, -1, 0};
  const int dy[4] = {0, 1, 0, -1};
  std::uint64_t corner = before;
  for (int leg = 0; leg < 4; ++leg) {
    for (int step = 0; step < side; ++step) {
      x += dx[leg];
      y += dy[leg];
      MoveTo(display, x, y);
      std::this_thread::sleep_for(pause);
    }
    if (leg == 1) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      corner = ScreenSum(display, left, top, width, height);
    }
  }
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
  std::printf("%s\n", corner != before ? "moved" : "still");
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: xdrag launch LOG PROGRAM [ARGS...]\n"
               "       xdrag drag X Y MOVES INTERVAL_US\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  int result = 2;
  if (std::strcmp(argv[1], "launch") == 0 && argc >= 4) {
    result = Launch(display, argv[2], argv + 3);
  } else if (std::strcmp(argv[1], "drag") == 0 && argc == 6) {
    const int moves = std::atoi(argv[4]), interval = std::atoi(argv[5]);
    if (moves >= 4 && moves <= 100000 && interval >= 0 && interval <= 1000000)
      result = Drag(display, std::atoi(argv[2]), std::atoi(argv[3]), moves, interval);
  }
  XCloseDisplay(display);
  return result == 2 ? Usage() : result;
}
