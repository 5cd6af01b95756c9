// SPDX-License-Identifier: MIT
// The message queue and loop over Qt's event loop. Input and posted messages
// wait in one queue; a paint comes only when the queue is empty, as Windows
// makes WM_PAINT the lowest-priority message.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <deque>

#include "platform/state.h"

namespace platform {

namespace {

DWORD Now() {
  QElapsedTimer& clock = State().clock;
  if (!clock.isValid()) clock.start();
  return static_cast<DWORD>(clock.elapsed());
}

HWND WindowNeedingPaint() {
  for (HWND hwnd : LiveWindows()) {
    if (!hwnd->update.isEmpty() && hwnd->client) return hwnd;
  }
  return nullptr;
}

// Takes the next message, as GetMessage would, without waiting. Returns false
// when there is none.
bool TakeMessage(MSG* msg) {
  if (!State().queue.empty()) {
    if (HWND hwnd = PaintOwedFirst() ? WindowNeedingPaint() : nullptr) {
      NotePaint();
      *msg = MSG{hwnd, WM_PAINT, 0, 0, Now(), {0, 0}};
      return true;
    }
    *msg = State().queue.front();
    State().queue.pop_front();
    NoteTaken(*msg);
    return true;
  }
  if (State().quitPosted) {
    State().quitPosted = false;
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(State().quitCode), 0, Now(), {0, 0}};
    return true;
  }
  if (HWND hwnd = WindowNeedingPaint(); hwnd && PaintDue()) {
    NotePaint();
    *msg = MSG{hwnd, WM_PAINT, 0, 0, Now(), {0, 0}};
    return true;
  }
  return false;
}

bool OnToolkitThread() {
  return qApp && QThread::currentThread() == qApp->thread();
}

// A message posted on the toolkit's thread comes from a handler of one of
// the toolkit's events, and the toolkit returns to the loop, which looks at
// the queue, before it waits again: after an input or timer handler it
// returns at once, and a handler of a posted event runs while that event's
// own wake-up is still pending, so the wait ends at once. Only another
// thread needs to wake the loop.
void WakeFromOtherThread() {
  if (!OnToolkitThread()) QCoreApplication::postEvent(qApp, new QEvent(QEvent::User));
}

}  // namespace

void Post(const MSG& msg) {
  MSG stamped = msg;
  stamped.time = Now();
  State().queue.push_back(stamped);
  WakeFromOtherThread();
}

bool PaintPending() {
  return WindowNeedingPaint() != nullptr;
}

bool RunOneMessage(bool wait) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  MSG msg;
  if (!TakeMessage(&msg)) {
    // Let the toolkit turn its events into messages; the caller looks at its
    // own end condition before it asks again.
    if (wait) {
      WaitForEvents();
    } else {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    if (!TakeMessage(&msg)) return true;
  }
  if (msg.message == WM_QUIT) {
    PostQuitMessage(msg.wParam);  // leave it for the program's own loop
    return false;
  }
  TranslateMessage(&msg);
  DispatchMessage(&msg);
  return true;
}

bool QueueEmpty() {
  return State().queue.empty() && !State().quitPosted;
}

}  // namespace platform

using namespace platform;

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (hwnd || filterMin || filterMax)
    ReportUnsupported("GetMessage", "a window or filter; every message is taken");
  for (;;) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DeliverHeldClose();
    if (TakeMessage(msg)) return msg->message == WM_QUIT ? FALSE : TRUE;
    WaitForEvents();
  }
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg->message != WM_KEYDOWN) return FALSE;
  const WPARAM character = static_cast<WPARAM>((msg->lParam >> 16) & 0xFF);
  if (character == 0) return FALSE;
  Post(MSG{msg->hwnd, WM_CHAR, character, msg->lParam, 0, {0, 0}});
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg->hwnd) return 0;
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
  State().quitPosted = true;
  State().quitCode = exitCode;
  WakeFromOtherThread();
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Lookup(hwnd)) return FALSE;
  Post(MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
  return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND__* window = Lookup(hwnd);
  if (!window) return 0;
  if (window->proc) return window->proc(hwnd, message, wParam, lParam);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      return 0;
    }
    default:
      return 0;
  }
}

void UpdateWindow(HWND hwnd) {
  HWND__* window = Lookup(hwnd);
  if (window && !window->update.isEmpty()) SendMessage(hwnd, WM_PAINT, 0, 0);
}
