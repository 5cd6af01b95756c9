// SPDX-License-Identifier: MIT
// Paints at most once a display frame while the pointer moves. Every move
// still reaches its window procedure, one by one and in order, so a gesture
// adds up exactly as before; only the paint of what the moves invalidated
// waits for the end of the frame, when the update region holds all of them.
// While the pointer moves, the loop also takes the toolkit's events a frame
// at a time: it wakes once a frame, not once a move. The first move after a
// pause is taken and painted at once, as before.
//
// The screen ends exactly as with a paint after every move: a pixel shows
// what the last paint that reached it found there, and a paint left out
// between two moves is made good by the next one, since every Shape a move
// changes is invalidated at its old and its new place, so a pixel that a
// later move does not invalidate holds the same Shapes then as before.
// Anything but a move can change what a pixel shows without invalidating it
// (a release unselects the piece), so the paint owed for the moves is made
// before any other input is handled: before the loop takes a message other
// than a move, and before the toolkit delivers a click or a key.
//
// Backs out by itself: with no move since the last paint, or a frame gone
// since it, the loop paints as soon as its queue is empty and waits for
// events as it always did.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/state.h"

namespace platform {

namespace {

// The display's frame, in milliseconds: a 60 Hz frame where the screen does
// not say, and within reason where it says something odd.
int FrameMs() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double rate = screen ? screen->refreshRate() : 0.0;
  if (rate < 20.0 || rate > 250.0) return 16;
  return std::max(4, static_cast<int>(1000.0 / rate));
}

bool Paced() {
  return !State().tests.unpacedPaints && QCoreApplication::instance();
}

// Whether a paint is owed for moves already handled.
bool MovesUnpainted() {
  return Paced() && State().pace.movedSincePaint && PaintPending();
}

// How long the loop's wait is still to hold off input, in milliseconds:
// while the pointer moves, until a frame has passed since the last paint.
qint64 HoldMs() {
  const PaintPace& pace = State().pace;
  if (!Paced() || !pace.lastPaint.isValid() || !(pace.movedSincePaint || pace.paintedMoves)) return 0;
  return FrameMs() - pace.lastPaint.elapsed();
}

// Makes the paint owed before the toolkit hands on a click or a key, which
// may reach a window procedure directly (a button's command).
class PaintBeforeInput : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (!MovesUnpainted()) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Close:
        PaintOwed();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static void PaintOwed() {
    NotePaint();
    for (HWND hwnd : LiveWindows()) {
      if (Lookup(hwnd) && hwnd->client && !hwnd->update.isEmpty()) SendMessage(hwnd, WM_PAINT, 0, 0);
    }
  }
};

void WatchInputOnce() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  auto* filter = new PaintBeforeInput;
  filter->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace

void NoteTaken(const MSG& msg) {
  if (msg.message == WM_MOUSEMOVE) State().pace.movedSincePaint = true;
}

bool PaintDue() {
  if (!MovesUnpainted()) return true;
  WatchInputOnce();
  return HoldMs() <= 0;
}

bool PaintOwedFirst() {
  return MovesUnpainted() && State().queue.front().message != WM_MOUSEMOVE;
}

void WaitForEvents() {
  const qint64 hold = HoldMs();
  if (hold <= 0) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return;
  }
  // Whatever came meanwhile is taken at once at the frame's end, each move
  // on its own, then painted in one go.
  std::this_thread::sleep_for(std::chrono::milliseconds(hold));
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool EveryMoveCounts() {
  return Paced();
}

void NotePaint() {
  State().pace.paintedMoves = State().pace.movedSincePaint;
  State().pace.movedSincePaint = false;
  State().pace.lastPaint.start();
}

namespace testing {

void PacePaints(bool paced) {
  State().tests.unpacedPaints = !paced;
}

}  // namespace testing

}  // namespace platform
