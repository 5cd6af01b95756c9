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
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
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
// at once too. The timer, the signal pipe and the filters below are set up
// once for the whole run; what they act on is the layer's state.
QTimer* ModalSweeper() {
  static QTimer* sweeper = [] {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [] { EndModalLoops(); });
    return timer;
  }();
  return sweeper;
}

// ---- SIGTERM and SIGHUP ----------------------------------------------------
// The handler only writes the signal's number into a pipe; the toolkit's
// loop reads it on the program's thread.

int signalPipe[2] = {-1, -1};

void OnSignal(int number) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

// With no window left to close, the signal does what it would have done.
void TakeSignals() {
  unsigned char byte = 0;
  while (::read(signalPipe[0], &byte, 1) == 1) {
    if (Lookup(State().watchedWindow)) {
      RequestClose(State().watchedWindow);
    } else {
      ::signal(byte, SIG_DFL);
      ::raise(byte);
    }
  }
}

void CatchSignals() {
  if (signalPipe[0] >= 0) return;
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] { TakeSignals(); });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : {SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
}

// ---- The session manager and the window manager ----------------------------

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// Qt hands the session manager's order to end (XSMP's Die) to the
// application as a Quit event. And Qt drops the window manager's
// WM_DELETE_WINDOW for a window that a modal dialog blocks; the program takes
// it as the close request it is.
class CloseRequests : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit CloseRequests(xcb_connection_t* connection) {
    if (!connection) return;
    protocols_ = Atom(connection, "WM_PROTOCOLS");
    deleteWindow_ = Atom(connection, "WM_DELETE_WINDOW");
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit ||
        !Lookup(State().watchedWindow))
      return false;
    RequestClose(State().watchedWindow);
    return true;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || !QApplication::activeModalWidget()) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    HWND__* window = Lookup(State().watchedWindow);
    if (!window || !window->frame || protocols_ == XCB_ATOM_NONE || client->format != 32 ||
        client->type != protocols_ || client->data.data32[0] != deleteWindow_ ||
        client->window != window->frame->winId())
      return false;
    RequestClose(State().watchedWindow);
    return true;
  }

 private:
  xcb_atom_t protocols_ = XCB_ATOM_NONE;
  xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
};

void FilterOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  auto* filter = new CloseRequests(x11 ? x11->connection() : nullptr);
  filter->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
  if (x11) QCoreApplication::instance()->installNativeEventFilter(filter);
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
  if (State().heldClose) ModalSweeper()->stop();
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
  FilterOnce();
  CatchSignals();
}

}  // namespace platform
