// SPDX-License-Identifier: MIT
// The layer's fast path on an X display (what it takes over and what it
// leaves to the toolkit: xbackend.h).
#include "platform/xbackend.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xcb/shape.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QBackingStore>
#include <QPointer>
#include <QSocketNotifier>
#include <QStyleHints>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/state.h"

// Xlib's name of a display, the one call of it the layer makes; its header
// defines names that clash with the toolkit's.
extern "C" char* XDisplayString(Display* display);

namespace platform {

namespace {

class BoardPointer;
class StoreCatchUp;
class CloseRequests;

// A backing image in memory shared with the display server, so that a put
// names the area and the server reads the pixels where the paints left
// them. Owned by the image (freed when its last copy goes); the segment is
// attached while the backend runs.
struct SharedImage {
  xcb_shm_seg_t segment = 0;  // 0 once the backend has stopped
  std::uint8_t* bytes = nullptr;
  std::size_t size = 0;
};

// An environment variable as the game was given it.
struct GivenVariable {
  const char* name;
  bool set;
  QByteArray value;
};

// Everything the backend keeps, from StartXBackend to StopXBackend (the
// environment from ChooseToolkitOptions, just before).
struct XBackend {
  std::vector<GivenVariable> given;

  // The toolkit's connection, and what a put on it needs: a graphics context
  // for windows of the screen's depth, where that depth stores our 32-bit
  // pixels as they are. toolkit is null off X or before the start.
  xcb_connection_t* toolkit = nullptr;
  bool putsAsTheyAre = false;
  xcb_gcontext_t gc = 0;
  std::uint32_t maxRequestBytes = 0;
  bool sharesMemory = false;         // whether the server takes memory we share as a descriptor
  std::vector<SharedImage*> shared;  // the backing images in shared memory, attached
  std::vector<std::uint8_t> rows;    // a put's packed rows where the image is not shared
  std::vector<StoreCatchUp*> catchUps;

  // The layer's own connection, for the pointer, and its input windows; own
  // is null where the display cannot shape a window's input.
  xcb_connection_t* own = nullptr;
  QSocketNotifier* ownEvents = nullptr;
  std::vector<BoardPointer*> pointers;

  CloseRequests* closeRequests = nullptr;
};

XBackend& Backend() {
  static XBackend backend;
  return backend;
}

// ---- When the backend backs out ---------------------------------------------

enum class Path { Pointer, Show };

// Why a client area's pointer or paint is left to the toolkit's own path, or
// nullptr where the backend takes it. The one list of the conditions; for
// the pointer the area and the image are not asked about.
const char* LeftToToolkit(Path path, const QWidget* client, const QImage* backing = nullptr,
                          const QRect& area = QRect()) {
  const XBackend& b = Backend();
  const QWidget* top = client->window();
  const QWindow* handle = top->windowHandle();
  if (!b.toolkit) return "the toolkit does not run on X, or the backend is not started";
  if (path == Path::Pointer && !b.own) return "the display cannot shape a window's input";
  if (path == Path::Show && !b.putsAsTheyAre) return "more than one screen, or pixels needing conversion";
  if (!handle || !top->internalWinId()) return "the window has no native window yet";
  if (top->devicePixelRatioF() != 1.0) return "a scaled screen: the toolkit maps the pixels";
  // The screen's scale is 1 from here on (the client area's is its window's),
  // so the board is scaled only where it is shown at another size.
  if (BoardResized(client))
    return "the board shown scaled in a larger or smaller window: the toolkit scales it";
  if (client->rect().isEmpty()) return "an empty client area";
  if (path == Path::Pointer) return nullptr;
  if (!client->isVisible() || !handle->isExposed()) return "a window not shown";
  if (!top->backingStore()) return "a window without the toolkit's backing store";
  if (handle->format().hasAlpha()) return "a window of another depth";
  if (backing->format() != QImage::Format_RGB32) return "a backing image of another format";
  for (const QObject* child : client->children()) {
    if (!child->isWidgetType()) continue;
    const auto* widget = static_cast<const QWidget*>(child);
    if (widget->isVisible() && widget->geometry().intersects(area))
      return "a child control over the area: the toolkit draws it over the board";
  }
  return nullptr;
}

// ---- The pointer --------------------------------------------------------------

constexpr xcb_button_t kLeft = 1;
constexpr xcb_button_t kRight = 3;
constexpr xcb_button_t kWheelUp = 4;
constexpr xcb_button_t kWheelDown = 5;

class BoardPointer : public QObject {
 public:
  BoardPointer(HWND hwnd, QWidget* client) : QObject(client), hwnd_(hwnd), client_(client) {
    Backend().pointers.push_back(this);
    client_->installEventFilter(this);
    client_->window()->installEventFilter(this);
    Follow();
  }

  ~BoardPointer() override {
    auto& pointers = Backend().pointers;
    pointers.erase(std::remove(pointers.begin(), pointers.end(), this), pointers.end());
    Forget();
  }

  bool Owns(xcb_window_t window) const { return window_ && window == window_; }

  void Press(const xcb_button_press_event_t& event) {
    const QPoint at(event.event_x, event.event_y);
    lastAt_ = at;
    if (event.detail == kWheelUp || event.detail == kWheelDown) return Wheel(event);
    if (event.detail != kLeft && event.detail != kRight) return;
    if (Blocked()) return;
    TakeFocus();
    UINT message = event.detail == kLeft ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    if (SecondClick(event.detail, event.time, at)) {
      if (hwnd_->classStyle & CS_DBLCLKS)
        message = event.detail == kLeft ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK;
    }
    held_ |= Bit(event.detail);
    PostAt(message, Keys(event.state, event.detail, true), at);
  }

  // Only the release of a press that went to the window: the press of a
  // click that closed a menu went to the menu.
  void Release(const xcb_button_release_event_t& event) {
    const QPoint at(event.event_x, event.event_y);
    lastAt_ = at;
    if (event.detail != kLeft && event.detail != kRight) return;
    const bool pressedHere = held_ & Bit(event.detail);
    held_ &= ~Bit(event.detail);
    if (!pressedHere || Blocked()) return;
    const UINT message = event.detail == kLeft ? WM_LBUTTONUP : WM_RBUTTONUP;
    PostAt(message, Keys(event.state, event.detail, false), at);
  }

  void Move(const xcb_motion_notify_event_t& event) {
    const QPoint at(event.event_x, event.event_y);
    if (at == lastAt_) return;  // the pointer did not move
    lastAt_ = at;
    if (Blocked()) return;
    if (std::abs(at.x() - pressAt_.x()) > clickDistance_ || std::abs(at.y() - pressAt_.y()) > clickDistance_)
      pressButton_ = 0;
    PostAt(WM_MOUSEMOVE, Keys(event.state, 0, false), at);
  }

  // Brings the input window in line with the client area: on the client
  // area's native window, over the client area, not over its visible child
  // controls. Sends only what changed.
  void Follow() {
    if (LeftToToolkit(Path::Pointer, client_)) return Forget();
    QWidget* top = client_->window();
    const auto parent = static_cast<xcb_window_t>(top->internalWinId());
    xcb_connection_t* c = Backend().own;
    const QRect geometry(client_->mapTo(top, QPoint(0, 0)), client_->size());
    if (parent != parent_) Forget();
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
      case QEvent::ScreenChangeInternal:  // onto a screen of another scale, maybe
        Follow();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static unsigned Bit(xcb_button_t button) { return 1u << button; }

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

  // A notch of the wheel, posted as the toolkit's wheel is: the backend
  // takes the pointer only while the board is shown as it is, so the
  // window's point is the board's.
  void Wheel(const xcb_button_press_event_t& event) {
    const QPoint at(event.event_x, event.event_y);
    if (Blocked() || !client_->rect().contains(at)) return;
    DeliverWheel(hwnd_, event.detail == kWheelUp ? WHEEL_DELTA : -WHEEL_DELTA, at);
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

  void Create(xcb_window_t parent, const QRect& geometry) {
    SyncWithToolkit();
    xcb_connection_t* c = Backend().own;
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
    xcb_connection_t* toolkit = Backend().toolkit;
    std::free(xcb_get_input_focus_reply(toolkit, xcb_get_input_focus(toolkit), nullptr));
  }

  // Takes the input window off the display at once: a destroy left in the
  // connection's buffer would keep it there, over the client area, catching
  // the clicks the toolkit now takes.
  void Forget() {
    if (window_ && Backend().own) {
      xcb_destroy_window(Backend().own, window_);
      xcb_flush(Backend().own);
    }
    window_ = 0;
    parent_ = 0;
    geometry_ = QRect();
    held_ = 0;
    lastAt_ = QPoint(INT_MIN, INT_MIN);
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
    xcb_shape_rectangles(Backend().own, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                         window_, 0, 0, static_cast<std::uint32_t>(rects.size()), rects.data());
    shape_ = open;
  }

  HWND hwnd_;
  QWidget* client_;
  xcb_window_t window_ = 0;
  xcb_window_t parent_ = 0;
  QRect geometry_;
  QRegion shape_;
  unsigned held_ = 0;                // the buttons whose press went to the window
  QPoint lastAt_{INT_MIN, INT_MIN};  // where the pointer was at the last event
  xcb_button_t pressButton_ = 0;     // the button of a press a second may make a double click of
  xcb_timestamp_t pressTime_ = 0;
  QPoint pressAt_;
  int clickDistance_ = 0;  // how far the pointer may move between the presses
};

template <typename Event>
void Deliver(const xcb_generic_event_t* event, void (BoardPointer::*handle)(const Event&)) {
  const auto* typed = reinterpret_cast<const Event*>(event);
  for (BoardPointer* pointer : Backend().pointers) {
    if (pointer->Owns(typed->event)) return (pointer->*handle)(*typed);
  }
}

// Handles what the display sent. A move the display already sent a later
// one after is left out, as the toolkit leaves it out, unless the loop
// takes input a frame at a time.
void Handle(const xcb_generic_event_t* event, const xcb_generic_event_t* next) {
  switch (event->response_type & 0x7F) {
    case XCB_BUTTON_PRESS:
      return Deliver(event, &BoardPointer::Press);
    case XCB_BUTTON_RELEASE:
      return Deliver(event, &BoardPointer::Release);
    case XCB_MOTION_NOTIFY:
      if (next && (next->response_type & 0x7F) == XCB_MOTION_NOTIFY && !EveryMoveCounts()) return;
      return Deliver(event, &BoardPointer::Move);
    default:  // errors of windows the toolkit destroyed under ours
      return;
  }
}

void ReadEvents() {
  using Event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;
  xcb_connection_t* c = Backend().own;
  if (xcb_connection_has_error(c)) return Backend().ownEvents->setEnabled(false);
  Event event(xcb_poll_for_event(c), &std::free);
  while (event) {
    Event next(xcb_poll_for_queued_event(c), &std::free);
    Handle(event.get(), next.get());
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

// The layer's own connection to the toolkit's display, where it can shape
// input windows.
void OpenOwnConnection(Display* display) {
  XBackend& b = Backend();
  xcb_connection_t* c = xcb_connect(XDisplayString(display), nullptr);
  if (xcb_connection_has_error(c) || !HasInputShapes(c)) return xcb_disconnect(c);
  b.own = c;
  b.ownEvents = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read);
  QObject::connect(b.ownEvents, &QSocketNotifier::activated, [] { ReadEvents(); });
  ReadEvents();  // what came while the version was asked
}

// ---- Showing a paint ------------------------------------------------------------

// Whether the screen's depth stores our 32-bit pixels as they are: 24 bits of
// red, green and blue in a 32-bit word, in this machine's byte order.
bool PixelsAsTheyAre(const xcb_setup_t* setup, const xcb_screen_t* screen) {
  const std::uint16_t probe = 1;
  const bool littleEndian = *reinterpret_cast<const std::uint8_t*>(&probe) == 1;
  if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != littleEndian) return false;
  if (screen->root_depth != 24) return false;
  bool format = false;
  for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
    if (it.data->depth == 24) format = it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
  }
  for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths)) {
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
      const xcb_visualtype_t* visual = visuals.data;
      if (visual->visual_id != screen->root_visual) continue;
      return format && visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 &&
             visual->blue_mask == 0xFF;
    }
  }
  return false;
}

// Whether the server takes memory as a file descriptor; where it cannot (an
// older server, a display on another machine) puts carry their pixels.
bool SharesMemory(xcb_connection_t* connection) {
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
  if (!shm || !shm->present) return false;
  using Version = std::unique_ptr<xcb_shm_query_version_reply_t, decltype(&std::free)>;
  Version version(xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr),
                  &std::free);
  return version && (version->major_version > 1 || version->minor_version >= 2);
}

// Memory of the given size shared with the server, which may only read it;
// nullptr where the system or the server refuses it.
SharedImage* ShareMemory(xcb_connection_t* connection, std::size_t size) {
  const int fd = memfd_create("tanglewisp-pixels", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  void* bytes = MAP_FAILED;
  if (ftruncate(fd, static_cast<off_t>(size)) == 0)
    bytes = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (bytes == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  const xcb_shm_seg_t segment = xcb_generate_id(connection);
  // The request passes the descriptor on and closes ours.
  std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
      xcb_request_check(connection, xcb_shm_attach_fd_checked(connection, segment, fd, 1)), &std::free);
  if (error) {
    munmap(bytes, size);
    return nullptr;
  }
  return new SharedImage{segment, static_cast<std::uint8_t*>(bytes), size};
}

// The last copy of a shared backing image is gone. The server finishes the
// puts sent before it lets the segment go, and keeps its own mapping till
// then, so ours goes at once.
void ReleaseSharedImage(void* info) {
  auto* image = static_cast<SharedImage*>(info);
  XBackend& b = Backend();
  if (image->segment) {
    xcb_shm_detach(b.toolkit, image->segment);
    xcb_flush(b.toolkit);
    b.shared.erase(std::remove(b.shared.begin(), b.shared.end(), image), b.shared.end());
  }
  munmap(image->bytes, image->size);
  delete image;
}

// The shared image a backing image's pixels lie in, or nullptr: an image
// made elsewhere, or one that has left the memory by being written while a
// copy of it was alive.
const SharedImage* SharedImageOf(const QImage& backing) {
  for (const SharedImage* image : Backend().shared) {
    if (backing.constBits() == image->bytes && backing.sizeInBytes() <= static_cast<qsizetype>(image->size))
      return image;
  }
  return nullptr;
}

// What a put on the toolkit's connection needs, where the display takes our
// pixels as they are. One screen, so that every window of the program is on
// the root the graphics context is made for.
void PreparePuts() {
  XBackend& b = Backend();
  const xcb_setup_t* setup = xcb_get_setup(b.toolkit);
  if (xcb_setup_roots_length(setup) != 1) return;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
  if (!screen || !PixelsAsTheyAre(setup, screen)) return;
  b.gc = xcb_generate_id(b.toolkit);
  const std::uint32_t noExposures = 0;
  xcb_create_gc(b.toolkit, b.gc, screen->root, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  b.maxRequestBytes = xcb_get_maximum_request_length(b.toolkit) * 4;
  b.sharesMemory = SharesMemory(b.toolkit);
  b.putsAsTheyAre = true;
}

// Copies the area's rows one after another, as a put wants them.
void PackRows(const QImage& from, const QRect& area, std::uint8_t* to) {
  const std::size_t rowBytes = static_cast<std::size_t>(area.width()) * 4;
  const std::size_t stride = static_cast<std::size_t>(from.bytesPerLine());
  const std::uint8_t* row = from.constBits() + area.top() * stride + area.left() * 4;
  for (int count = 0; count < area.height(); ++count, row += stride, to += rowBytes) {
    std::memcpy(to, row, rowBytes);
  }
}

// Puts the area straight from the backing image where the server shares
// it; false where it does not. The server reads the pixels when it comes to
// the request, so it may find some a later paint has drawn since: that
// paint's own put, sent as soon as the paint ends, shows them whole, and
// the last put of a gesture shows the last paint.
bool PutShared(xcb_window_t window, const QImage& from, const QRect& area, QPoint at) {
  const SharedImage* image = SharedImageOf(from);
  if (!image) return false;
  XBackend& b = Backend();
  xcb_shm_put_image(b.toolkit, window, b.gc, static_cast<std::uint16_t>(from.width()),
                    static_cast<std::uint16_t>(from.height()), static_cast<std::uint16_t>(area.left()),
                    static_cast<std::uint16_t>(area.top()), static_cast<std::uint16_t>(area.width()),
                    static_cast<std::uint16_t>(area.height()), static_cast<std::int16_t>(at.x()),
                    static_cast<std::int16_t>(at.y()), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, image->segment, 0);
  xcb_flush(b.toolkit);
  return true;
}

// The area's rows in PutImage requests of bounded size, through a small
// buffer: a request wants the rows packed.
void PutRows(xcb_window_t window, const QImage& from, const QRect& area, QPoint at) {
  constexpr std::size_t kBufferBytes = 64 * 1024;
  XBackend& b = Backend();
  std::vector<std::uint8_t>& buffer = b.rows;
  const std::size_t rowBytes = static_cast<std::size_t>(area.width()) * 4;
  const std::size_t limit = std::min<std::size_t>(kBufferBytes, b.maxRequestBytes - 64);
  const int rowsPerPut = std::max(1, static_cast<int>(limit / rowBytes));
  buffer.resize(std::min<std::size_t>(kBufferBytes, rowBytes * area.height()));
  for (int top = 0; top < area.height(); top += rowsPerPut) {
    const int rows = std::min(rowsPerPut, area.height() - top);
    if (buffer.size() < rowBytes * rows) buffer.resize(rowBytes * rows);
    PackRows(from, QRect(area.left(), area.top() + top, area.width(), rows), buffer.data());
    xcb_put_image(b.toolkit, XCB_IMAGE_FORMAT_Z_PIXMAP, window, b.gc,
                  static_cast<std::uint16_t>(area.width()), static_cast<std::uint16_t>(rows),
                  static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y() + top), 0, 24,
                  static_cast<std::uint32_t>(rowBytes * rows), buffer.data());
  }
  xcb_flush(b.toolkit);
}

void CopyRows(const QImage& from, const QRect& area, QImage& to, QPoint at) {
  for (int row = 0; row < area.height(); ++row) {
    std::memcpy(to.scanLine(at.y() + row) + at.x() * 4,
                from.constScanLine(area.top() + row) + area.left() * 4,
                static_cast<std::size_t>(area.width()) * 4);
  }
}

// What went to the display past the toolkit's backing store, brought into
// the store only when the toolkit is about to show the store as it is: an
// expose shows it without painting. Outside the children drawn over it, the
// store's part of a client area is the backing image, so the bounding box of
// what went past it is enough to carry.
class StoreCatchUp : public QObject {
 public:
  StoreCatchUp(QWidget* client, const QImage* backing) : QObject(client), client_(client), backing_(backing) {
    Backend().catchUps.push_back(this);
  }
  ~StoreCatchUp() override {
    auto& catchUps = Backend().catchUps;
    catchUps.erase(std::remove(catchUps.begin(), catchUps.end(), this), catchUps.end());
  }

  const QWidget* client() const { return client_; }

  void Behind(QWindow* handle, const QRect& area) {
    if (handle != handle_) {  // a new native window comes with a new store
      if (handle_) handle_->removeEventFilter(this);
      handle_ = handle;
      handle->installEventFilter(this);
      behind_ = QRect();
    }
    behind_ |= area;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose) CatchUp();
    return false;
  }

 private:
  void CatchUp() {
    QRegion stale = QRegion(behind_) & client_->rect();
    behind_ = QRect();
    if (BoardScaled(client_)) return;  // the toolkit painted the scaled board itself
    for (const QObject* child : client_->children()) {
      const auto* widget = qobject_cast<const QWidget*>(child);
      if (widget && widget->isVisible()) stale -= widget->geometry();
    }
    QWidget* top = client_->window();
    QBackingStore* store = top->backingStore();
    if (stale.isEmpty() || !store) return;
    const QPoint offset = client_->mapTo(top, QPoint(0, 0));
    store->beginPaint(stale.translated(offset));
    QPaintDevice* device = store->paintDevice();
    auto* image = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    // The toolkit's image holds opaque pixels as the same 32-bit words.
    const bool usable =
        image && image->rect().contains(stale.boundingRect().translated(offset)) &&
        backing_->rect().contains(stale.boundingRect()) &&
        (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied);
    if (usable) {
      for (const QRect& rect : stale) CopyRows(*backing_, rect, *image, rect.topLeft() + offset);
    }
    store->endPaint();
    if (!usable) client_->update(stale);
  }

  QWidget* client_;
  const QImage* backing_;
  QPointer<QWindow> handle_;
  QRect behind_;
};

// One for each client area shown this way, found without a look through the
// client area's children at every paint.
StoreCatchUp* CatchUpOf(QWidget* client, const QImage& backing) {
  for (StoreCatchUp* catchUp : Backend().catchUps) {
    if (catchUp->client() == client) return catchUp;
  }
  return new StoreCatchUp(client, &backing);
}

// ---- The window manager's close request -----------------------------------------

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// The toolkit drops the window manager's WM_DELETE_WINDOW for a window that a
// modal dialog blocks; the program takes it as the close request it is.
class CloseRequests : public QAbstractNativeEventFilter {
 public:
  explicit CloseRequests(xcb_connection_t* connection)
      : protocols_(Atom(connection, "WM_PROTOCOLS")), deleteWindow_(Atom(connection, "WM_DELETE_WINDOW")) {}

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
  xcb_atom_t protocols_;
  xcb_atom_t deleteWindow_;
};

// ---- The environment ----------------------------------------------------------------

void GiveBackEnvironment() {
  for (const GivenVariable& variable : Backend().given) {
    if (variable.set) {
      qputenv(variable.name, variable.value);
    } else {
      qunsetenv(variable.name);
    }
  }
  Backend().given.clear();
}

}  // namespace

void ChooseToolkitOptions() {
  static const char* const kOptions[][2] = {
      // Qt's own event dispatcher in place of GLib's: a mouse move costs
      // fewer system calls and wake-ups of the loop.
      {"QT_NO_GLIB", "1"},
      // The core protocol's pointer events in place of the X input
      // extension's. With the extension, its events still reach the
      // top-level window under the input window every move and wake Qt's
      // reader thread for nothing: 12.1 system calls a drag step, not 4.2.
      // Dialogs and menus want only buttons, keys and positions.
      {"QT_XCB_NO_XI2", "1"},
  };
  XBackend& b = Backend();
  b.given.clear();
  for (const auto& [name, value] : kOptions) {
    b.given.push_back(GivenVariable{name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    qputenv(name, value);
  }
}

void StartXBackend() {
  GiveBackEnvironment();
  XBackend& b = Backend();
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (b.toolkit || !x11 || !x11->connection() || xcb_connection_has_error(x11->connection())) return;
  b.toolkit = x11->connection();
  PreparePuts();
  if (x11->display()) OpenOwnConnection(x11->display());
  b.closeRequests = new CloseRequests(b.toolkit);
  QCoreApplication::instance()->installNativeEventFilter(b.closeRequests);
}

void StopXBackend() {
  XBackend& b = Backend();
  if (!b.toolkit) return;
  QCoreApplication::instance()->removeNativeEventFilter(b.closeRequests);
  delete b.closeRequests;
  // The windows' parts, each taking its input window off the display.
  while (!b.catchUps.empty()) delete b.catchUps.back();
  while (!b.pointers.empty()) delete b.pointers.back();
  if (b.own) {
    delete b.ownEvents;
    xcb_disconnect(b.own);
  }
  // The images keep their memory until their last copy goes.
  for (SharedImage* image : b.shared) {
    xcb_shm_detach(b.toolkit, image->segment);
    image->segment = 0;
  }
  if (b.putsAsTheyAre) xcb_free_gc(b.toolkit, b.gc);
  xcb_flush(b.toolkit);
  b = XBackend{};
}

bool ShowOnDisplay(QWidget* client, const QImage& backing, const QRect& painted) {
  const QRect area = painted & QRect(QPoint(0, 0), backing.size()) & client->rect();
  if (area.isEmpty()) return true;
  if (LeftToToolkit(Path::Show, client, &backing, area)) return false;
  QWidget* top = client->window();
  const QPoint at = client->mapTo(top, area.topLeft());
  CatchUpOf(client, backing)->Behind(top->windowHandle(), area);
  const auto window = static_cast<xcb_window_t>(top->winId());
  if (!PutShared(window, backing, area, at)) PutRows(window, backing, area, at);
  return true;
}

QImage NewBackingImage(const QSize& size) {
  XBackend& b = Backend();
  // A put names the image's width and height in 16 bits.
  const bool shareable = b.sharesMemory && b.putsAsTheyAre && !size.isEmpty() && size.width() <= UINT16_MAX &&
                         size.height() <= UINT16_MAX;
  if (!shareable) return QImage(size, QImage::Format_RGB32);
  const qsizetype bytesPerLine = static_cast<qsizetype>(size.width()) * 4;
  SharedImage* image = ShareMemory(
      b.toolkit, static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(size.height()));
  if (!image) return QImage(size, QImage::Format_RGB32);
  b.shared.push_back(image);
  return QImage(image->bytes, size.width(), size.height(), bytesPerLine, QImage::Format_RGB32,
                ReleaseSharedImage, image);
}

void ReadPointerOnDisplay(HWND hwnd, QWidget* client) {
  if (Backend().own) new BoardPointer(hwnd, client);
}

}  // namespace platform
