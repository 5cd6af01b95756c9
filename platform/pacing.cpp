// Paints at most once a display frame while the pointer moves. Every move
// still reaches its window procedure as it comes, so a gesture adds up
// exactly as before; only the paint of what the moves invalidated waits for
// the end of the frame, when the update region holds all of them. A paint
// that follows a pause comes at once, as before.
//
// The screen ends exactly as with a paint each time the queue runs empty:
// a pixel shows what the last paint that reached it found there, and a
// paint left out between two moves is made good by the next one, since
// every Shape a move changes is invalidated at its old and its new place,
// so a pixel that a later move does not invalidate holds the same Shapes
// then as before. Anything but a move can change what a pixel shows without
// invalidating it (a release unselects the piece), so the paint owed is
// made before any other input is handled: before the loop takes a message
// other than a move, and before the toolkit delivers a click or a key.
//
// Backs out by itself: with no move since the last paint, or a frame gone
// since it, the loop paints as soon as its queue is empty.
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>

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

// Wakes the loop at the end of the frame: the timer's own event ends the
// loop's wait, and the loop then finds the paint due. Made once for the run.
QTimer* FrameEnd() {
  static QTimer* timer = [] {
    auto* t = new QTimer(QCoreApplication::instance());
    t->setSingleShot(true);
    t->setTimerType(Qt::PreciseTimer);
    QObject::connect(t, &QTimer::timeout, [] {});
    return t;
  }();
  return timer;
}

// Makes the paint owed before the toolkit hands on a click or a key, which
// may reach a window procedure directly (a button's command).
class PaintBeforeInput : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (!State().pace.deferred) return false;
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
    State().pace.deferred = false;
    for (HWND hwnd : LiveWindows()) {
      if (Lookup(hwnd) && hwnd->client && !hwnd->update.isEmpty()) {
        NotePaint();
        SendMessage(hwnd, WM_PAINT, 0, 0);
      }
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
  PaintPace& pace = State().pace;
  if (!pace.movedSincePaint || !pace.lastPaint.isValid() || State().tests.unpacedPaints ||
      !QCoreApplication::instance())
    return true;
  const qint64 left = FrameMs() - pace.lastPaint.elapsed();
  if (left <= 0) return true;
  WatchInputOnce();
  if (!FrameEnd()->isActive()) FrameEnd()->start(static_cast<int>(left));
  pace.deferred = true;
  return false;
}

bool PaintOwedFirst() {
  PaintPace& pace = State().pace;
  if (!pace.deferred) return false;
  if (!PaintPending()) {
    pace.deferred = false;
    return false;
  }
  for (const MSG& msg : State().queue) {
    if (msg.message != WM_MOUSEMOVE) return true;
  }
  return false;
}

void NotePaint() {
  State().pace.movedSincePaint = false;
  State().pace.lastPaint.start();
}

namespace testing {

void PacePaints(bool paced) {
  State().tests.unpacedPaints = !paced;
}

}  // namespace testing

}  // namespace platform
