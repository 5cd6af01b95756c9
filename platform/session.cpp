// SPDX-License-Identifier: MIT
// The end of a window's life from outside the program: the desktop's close
// request, SIGTERM and SIGHUP, and the session manager's end of the session.
// Each becomes the window's WM_CLOSE, so that the program closes the way its
// own Exit closes it. A modal dialog or box that runs meanwhile ends as if
// cancelled (the program is going away, so nobody would answer it), and the
// WM_CLOSE waits until the program's own message loop asks for its next
// message, so that no handler still on the stack finds its window destroyed
// under it.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/state.h"

namespace platform {

namespace {

HWND DialogOfFrame(const QWidget* frame) {
  for (HWND hwnd : LiveWindows()) {
    if (hwnd->kind == HWND__::Kind::Dialog && hwnd->frame == frame) return hwnd;
  }
  return nullptr;
}

// Ends every modal dialog and box, innermost first. Each one's own loop
// returns once control gets back to it.
void EndModalLoops() {
  constexpr int kMostNested = 32;  // a box that will not go must not hang us
  for (int i = 0; i < kMostNested; ++i) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (HWND dialog = DialogOfFrame(modal)) {
      EndDialog(dialog, IDCANCEL);
    } else if (auto* box = qobject_cast<QDialog*>(modal)) {
      box->reject();
    }
    if (modal->isVisible()) modal->hide();
  }
}

// While a close is held, a box that a handler raises on its way out ends
// at once too.
QTimer* ModalSweeper() {
  QTimer*& sweeper = State().session.sweeper;
  if (!sweeper) {
    sweeper = new QTimer;
    sweeper->setInterval(20);
    QObject::connect(sweeper, &QTimer::timeout, [] { EndModalLoops(); });
  }
  return sweeper;
}

// ---- SIGTERM and SIGHUP ----------------------------------------------------
// The handler only writes the signal's number into a pipe; the toolkit's
// loop reads it on the program's thread.

constexpr int kEndSignals[] = {SIGTERM, SIGHUP};

void OnSignal(int number) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] const ssize_t written = ::write(State().session.signalPipe[1], &byte, 1);
  errno = saved;
}

// With no window left to close, the signal does what it would have done.
void TakeSignals() {
  unsigned char byte = 0;
  while (::read(State().session.signalPipe[0], &byte, 1) == 1) {
    if (Lookup(State().watchedWindow)) {
      RequestClose(State().watchedWindow);
    } else {
      ::signal(byte, SIG_DFL);
      ::raise(byte);
    }
  }
}

void CatchSignals() {
  SessionWatch& session = State().session;
  if (session.signalPipe[0] >= 0) return;
  if (::pipe2(session.signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  session.signalReader = new QSocketNotifier(session.signalPipe[0], QSocketNotifier::Read);
  QObject::connect(session.signalReader, &QSocketNotifier::activated, [] { TakeSignals(); });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kEndSignals) sigaction(number, &action, nullptr);
}

// ---- The session manager ---------------------------------------------------

// Qt hands the session manager's order to end (XSMP's Die) to the
// application as a Quit event. (The window manager's close request while a
// modal dialog is up is the X backend's.)
class QuitRequests : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit ||
        !Lookup(State().watchedWindow))
      return false;
    RequestClose(State().watchedWindow);
    return true;
  }
};

void FilterQuitRequests() {
  SessionWatch& session = State().session;
  if (session.quitRequests) return;
  session.quitRequests = new QuitRequests;
  QCoreApplication::instance()->installEventFilter(session.quitRequests);
}

}  // namespace

void RequestClose(HWND hwnd) {
  if (!Lookup(hwnd)) return;
  EndModalLoops();
  State().heldClose = hwnd;
  ModalSweeper()->start();
  QCoreApplication::postEvent(qApp, new QEvent(QEvent::User));  // wake the loop
}

void ForgetCloseRequest() {
  if (State().session.sweeper) State().session.sweeper->stop();
  State().heldClose = nullptr;
}

void DeliverHeldClose() {
  if (!State().heldClose) return;
  ModalSweeper()->stop();
  PostMessage(State().heldClose, WM_CLOSE, 0, 0);
  State().heldClose = nullptr;
}

void WatchSessionEnd(HWND mainWindow) {
  if (!QCoreApplication::instance()) return;
  State().watchedWindow = mainWindow;
  State().heldClose = nullptr;
  ModalSweeper()->stop();
  FilterQuitRequests();
  CatchSignals();
}

void StopWatchingSession() {
  SessionWatch& session = State().session;
  if (session.signalPipe[0] >= 0) {
    for (int number : kEndSignals) ::signal(number, SIG_DFL);
    delete session.signalReader;
    ::close(session.signalPipe[0]);
    ::close(session.signalPipe[1]);
  }
  delete session.quitRequests;  // which takes itself out of the filters
  delete session.sweeper;
  session = SessionWatch{};
}

}  // namespace platform
