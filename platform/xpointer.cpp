// The pointer over a main window's client area, read straight from the X
// display on the toolkit's thread. An input-only window of the layer's own
// connection lies over the client area, less the child controls drawn over
// it, so a mouse move wakes this thread once and becomes a message at once:
// no round through the toolkit's event thread, its second wake-up of this
// thread and its widget delivery. The toolkit keeps the rest of the window
// (keys, menus, the controls) and every other window; off X, or where the
// display lacks input shapes, the client area's own mouse events serve.
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QApplication>
#include <QSocketNotifier>
#include <QStyleHints>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/internal.h"

// Xlib's name of a display, the one call of it the layer makes; its header
// defines names that clash with the toolkit's.
extern "C" char* XDisplayString(Display* display);

namespace platform {

namespace {

class BoardPointer;

// The layer's own connection to the toolkit's display, and the input windows
// on it. One for the process: it lives as long as the application object.
struct PointerDisplay {
  xcb_connection_t* connection = nullptr;
  std::vector<BoardPointer*> windows;
};

// X buttons 1 and 3 are the left and right buttons; the rest are not used.
constexpr xcb_button_t kLeft = 1;
constexpr xcb_button_t kRight = 3;

class BoardPointer : public QObject {
 public:
  BoardPointer(PointerDisplay* display, HWND hwnd, QWidget* client)
      : QObject(client), display_(display), hwnd_(hwnd), client_(client) {
    display_->windows.push_back(this);
    client_->installEventFilter(this);
    client_->window()->installEventFilter(this);
    Follow();
  }

  ~BoardPointer() override {
    auto& windows = display_->windows;
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    if (window_) {
      xcb_destroy_window(display_->connection, window_);
      xcb_flush(display_->connection);
    }
  }

  bool Owns(xcb_window_t window) const { return window_ && window == window_; }

  void Press(const xcb_button_press_event_t& event) {
    if (event.detail != kLeft && event.detail != kRight) return;
    if (Blocked()) return;
    TakeFocus();
    const QPoint at(event.event_x, event.event_y);
    UINT message = event.detail == kLeft ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    if (SecondClick(event.detail, event.time, at)) {
      if (hwnd_->classStyle & CS_DBLCLKS)
        message = event.detail == kLeft ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK;
    }
    PostAt(message, Keys(event.state, event.detail, true), at);
  }

  void Release(const xcb_button_release_event_t& event) {
    if (event.detail != kLeft && event.detail != kRight) return;
    if (Blocked()) return;
    const UINT message = event.detail == kLeft ? WM_LBUTTONUP : WM_RBUTTONUP;
    PostAt(message, Keys(event.state, event.detail, false), QPoint(event.event_x, event.event_y));
  }

  void Move(const xcb_motion_notify_event_t& event) {
    if (Blocked()) return;
    const QPoint at(event.event_x, event.event_y);
    if (std::abs(at.x() - pressAt_.x()) > clickDistance_ || std::abs(at.y() - pressAt_.y()) > clickDistance_)
      pressButton_ = 0;
    PostAt(WM_MOUSEMOVE, Keys(event.state, 0, false), at);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ChildAdded:
        if (watched == client_) static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        break;
      case QEvent::ChildRemoved:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WinIdChange:
        Follow();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // The toolkit keeps a blocked window's input from it while a modal window
  // or a popup is up; so does this. A modal window blocks every other window
  // of the application, or, modal to its window only, that window's chain of
  // transient parents.
  bool Blocked() const {
    QWindow* handle = client_->window()->windowHandle();
    if (!handle || QApplication::activePopupWidget()) return true;
    const QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || modal == handle) return false;
    if (modal->modality() == Qt::ApplicationModal) return true;
    for (const QWindow* parent = modal->transientParent(); parent; parent = parent->transientParent()) {
      if (parent == handle) return true;
    }
    return false;
  }

  // A press activates the window and gives the client area the focus, as a
  // press the toolkit delivers does.
  void TakeFocus() {
    QWindow* handle = client_->window()->windowHandle();
    if (handle != QGuiApplication::focusWindow()) handle->requestActivate();
    if (client_->focusPolicy() & Qt::ClickFocus) client_->setFocus(Qt::MouseFocusReason);
  }

  // Whether a press is the second of a double click, by the toolkit's rule:
  // the same button again within the interval, the pointer not having moved
  // further than the distance since the first. A third press starts afresh.
  bool SecondClick(xcb_button_t button, xcb_timestamp_t time, QPoint at) {
    const QStyleHints* hints = QGuiApplication::styleHints();
    const auto interval = static_cast<xcb_timestamp_t>(hints->mouseDoubleClickInterval());
    const bool second = button == pressButton_ && time - pressTime_ < interval;
    pressButton_ = second ? 0 : button;
    pressTime_ = time;
    pressAt_ = at;
    clickDistance_ = hints->mouseDoubleClickDistance();
    return second;
  }

  // The buttons held after the event: the event's state is the one before it.
  static WPARAM Keys(std::uint16_t state, xcb_button_t button, bool pressed) {
    bool left = state & XCB_BUTTON_MASK_1;
    bool right = state & XCB_BUTTON_MASK_3;
    if (button == kLeft) left = pressed;
    if (button == kRight) right = pressed;
    return (left ? MK_LBUTTON : 0) | (right ? MK_RBUTTON : 0);
  }

  // Without a capture, Windows shows a window only the mouse that is over
  // it; the implicit grab of a press would deliver positions outside.
  void PostAt(UINT message, WPARAM keys, QPoint at) {
    if (!client_->rect().contains(at)) return;
    const auto x = static_cast<std::int16_t>(at.x());
    const auto y = static_cast<std::int16_t>(at.y());
    Post(MSG{hwnd_, message, keys, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)), 0, {x, y}});
  }

  // Brings the input window in line with the client area: on the client
  // area's native window, over the client area, not over its visible child
  // controls. Sends only what changed.
  void Follow() {
    QWidget* top = client_->window();
    const auto parent = static_cast<xcb_window_t>(top->internalWinId());
    if (!parent || top->devicePixelRatioF() != 1.0) return Forget();
    xcb_connection_t* c = display_->connection;
    const QRect geometry(client_->mapTo(top, QPoint(0, 0)), client_->size());
    if (parent != parent_ || geometry.isEmpty()) Forget();
    if (geometry.isEmpty()) return;
    if (!window_) Create(parent, geometry);
    if (geometry != geometry_) {
      const std::uint32_t values[] = {
          static_cast<std::uint32_t>(geometry.x()), static_cast<std::uint32_t>(geometry.y()),
          static_cast<std::uint32_t>(geometry.width()), static_cast<std::uint32_t>(geometry.height())};
      xcb_configure_window(
          c, window_,
          XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
          values);
      geometry_ = geometry;
    }
    Shape(OpenArea());
    xcb_flush(c);
  }

  void Create(xcb_window_t parent, const QRect& geometry) {
    SyncWithToolkit();
    xcb_connection_t* c = display_->connection;
    window_ = xcb_generate_id(c);
    const std::uint32_t events =
        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
    xcb_create_window(c, 0, window_, parent, static_cast<std::int16_t>(geometry.x()),
                      static_cast<std::int16_t>(geometry.y()), static_cast<std::uint16_t>(geometry.width()),
                      static_cast<std::uint16_t>(geometry.height()), 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_map_window(c, window_);
    parent_ = parent;
    geometry_ = geometry;
    shape_ = QRegion(QRect(QPoint(0, 0), geometry.size()));
  }

  // The toolkit's window is made on the toolkit's connection: a round trip
  // there makes sure the display has it before this connection names it.
  static void SyncWithToolkit() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* toolkit = x11 ? x11->connection() : nullptr;
    if (toolkit) std::free(xcb_get_input_focus_reply(toolkit, xcb_get_input_focus(toolkit), nullptr));
  }

  void Forget() {
    if (window_) xcb_destroy_window(display_->connection, window_);
    window_ = 0;
    parent_ = 0;
    geometry_ = QRect();
  }

  // The client area less the child controls the toolkit shows over it.
  QRegion OpenArea() const {
    QRegion open(client_->rect());
    for (const QObject* child : client_->children()) {
      const auto* widget = qobject_cast<const QWidget*>(child);
      if (widget && !widget->isHidden() && !widget->isWindow()) open -= widget->geometry();
    }
    return open;
  }

  void Shape(const QRegion& open) {
    if (open == shape_) return;
    std::vector<xcb_rectangle_t> rects;
    for (const QRect& rect : open) {
      rects.push_back(xcb_rectangle_t{
          static_cast<std::int16_t>(rect.x()), static_cast<std::int16_t>(rect.y()),
          static_cast<std::uint16_t>(rect.width()), static_cast<std::uint16_t>(rect.height())});
    }
    xcb_shape_rectangles(display_->connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                         XCB_CLIP_ORDERING_UNSORTED, window_, 0, 0, static_cast<std::uint32_t>(rects.size()),
                         rects.data());
    shape_ = open;
  }

  PointerDisplay* display_;
  HWND hwnd_;
  QWidget* client_;
  xcb_window_t window_ = 0;
  xcb_window_t parent_ = 0;
  QRect geometry_;
  QRegion shape_;
  xcb_button_t pressButton_ = 0;  // the button of a press a second may make a double click of
  xcb_timestamp_t pressTime_ = 0;
  QPoint pressAt_;
  int clickDistance_ = 0;  // how far the pointer may move between the presses
};

template <typename Event>
void Deliver(PointerDisplay* display, const xcb_generic_event_t* event,
             void (BoardPointer::*handle)(const Event&)) {
  const auto* typed = reinterpret_cast<const Event*>(event);
  for (BoardPointer* pointer : display->windows) {
    if (pointer->Owns(typed->event)) return (pointer->*handle)(*typed);
  }
}

// Handles what the display sent. A move the display already sent a later
// one after is left out, as the toolkit leaves it out.
void Handle(PointerDisplay* display, const xcb_generic_event_t* event, const xcb_generic_event_t* next) {
  switch (event->response_type & 0x7F) {
    case XCB_BUTTON_PRESS:
      return Deliver(display, event, &BoardPointer::Press);
    case XCB_BUTTON_RELEASE:
      return Deliver(display, event, &BoardPointer::Release);
    case XCB_MOTION_NOTIFY:
      if (next && (next->response_type & 0x7F) == XCB_MOTION_NOTIFY) return;
      return Deliver(display, event, &BoardPointer::Move);
    default:  // errors of windows the toolkit destroyed under ours
      return;
  }
}

void ReadEvents(PointerDisplay* display) {
  using Event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;
  xcb_connection_t* c = display->connection;
  Event event(xcb_poll_for_event(c), &std::free);
  while (event) {
    Event next(xcb_poll_for_queued_event(c), &std::free);
    Handle(display, event.get(), next.get());
    event = std::move(next);
  }
}

bool HasInputShapes(xcb_connection_t* c) {
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
  if (!shape || !shape->present) return false;
  using Reply = std::unique_ptr<xcb_shape_query_version_reply_t, decltype(&std::free)>;
  Reply version(xcb_shape_query_version_reply(c, xcb_shape_query_version(c), nullptr), &std::free);
  return version &&
         (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 1));
}

PointerDisplay* display = nullptr;
bool opened = false;  // whether the application object's display was tried

// The layer's connection to the display the toolkit runs on; nullptr off X,
// or where the display cannot shape a window's input.
PointerDisplay* OpenPointerDisplay() {
  if (opened) return display;
  opened = true;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->display()) return nullptr;
  xcb_connection_t* c = xcb_connect(XDisplayString(x11->display()), nullptr);
  if (xcb_connection_has_error(c) || !HasInputShapes(c)) {
    xcb_disconnect(c);
    return nullptr;
  }
  display = new PointerDisplay{c, {}};
  auto* notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, [notifier] {
    if (xcb_connection_has_error(display->connection)) return notifier->setEnabled(false);
    ReadEvents(display);
  });
  QObject::connect(qApp, &QObject::destroyed, [] {
    xcb_disconnect(display->connection);
    delete display;
    display = nullptr;
    opened = false;
  });
  ReadEvents(display);  // what came while the version was asked
  return display;
}

}  // namespace

void ReadPointerOnDisplay(HWND hwnd, QWidget* client) {
  if (PointerDisplay* display = OpenPointerDisplay()) new BoardPointer(display, hwnd, client);
}

}  // namespace platform
