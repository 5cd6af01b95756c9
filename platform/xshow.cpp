// Showing a painted area of a client area on an X display straight from the
// backing image: one PutImage on the toolkit's own connection, instead of a
// round through the toolkit's widget painting, its backing store and its
// flush (which, with shared memory, waits for the server each step). The
// toolkit's backing store gets the same pixels before it shows them itself
// (an expose), so that what it shows there later agrees.
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QBackingStore>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/internal.h"

namespace platform {

namespace {

// What a PutImage needs: the connection, and a graphics context for windows
// of the screen's depth, where that depth stores our 32-bit pixels as they
// are (24 bits of red, green and blue in a 32-bit word, in this machine's
// byte order).
struct Display {
  xcb_connection_t* connection = nullptr;
  xcb_gcontext_t gc = 0;
  std::uint32_t maxRequestBytes = 0;
};

// Memory shared with the display server, used as a ring of two halves:
// each put takes the next bytes of a half, so the server reads what the put
// says while later puts fill bytes it has done with. Entering a half asks
// the server a question; its answer, collected when the ring comes round to
// the other half, tells that the server has read every put made before it.
// By then the answer has long arrived, so no put waits for the server.
struct SharedRing {
  xcb_shm_seg_t segment = 0;
  std::uint8_t* bytes = nullptr;               // nullptr where the display cannot share memory
  std::size_t used = 0;                        // where the next put's rows go
  xcb_get_input_focus_cookie_t asked[2] = {};  // the question asked on entering each half
  bool answerDue[2] = {false, false};
};

// Each half holds the largest piece's box three times over, and the box of
// a frame's moves of the whole group; a larger area goes in the request
// itself. Paints come at most once a display frame while the pointer moves,
// so a half lasts a frame at least, and every page of the ring is memory the
// program holds.
constexpr std::size_t kRingBytes = 512 * 1024;
constexpr std::size_t kHalfBytes = kRingBytes / 2;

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

// The display, or nullptr where the toolkit does not run on X or its pixels
// would need converting.
const Display* XDisplay() {
  static Display display;
  static bool looked = false;
  if (looked) return display.connection ? &display : nullptr;
  looked = true;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection || xcb_connection_has_error(connection)) return nullptr;
  const xcb_setup_t* setup = xcb_get_setup(connection);
  // One screen, so that every window of the program is on the root the
  // graphics context is made for.
  if (xcb_setup_roots_length(setup) != 1) return nullptr;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
  if (!screen || !PixelsAsTheyAre(setup, screen)) return nullptr;
  display.gc = xcb_generate_id(connection);
  const std::uint32_t noExposures = 0;
  xcb_create_gc(connection, display.gc, screen->root, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  display.maxRequestBytes = xcb_get_maximum_request_length(connection) * 4;
  display.connection = connection;
  return &display;
}

// The server takes the memory as a file descriptor; where it cannot (an older
// server, a display on another machine) puts carry their pixels.
SharedRing AttachRing(xcb_connection_t* connection) {
  SharedRing ring;
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
  if (!shm || !shm->present) return ring;
  using Version = std::unique_ptr<xcb_shm_query_version_reply_t, decltype(&std::free)>;
  Version version(xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr),
                  &std::free);
  if (!version || (version->major_version == 1 && version->minor_version < 2)) return ring;
  const int fd = memfd_create("tanglewisp-pixels", MFD_CLOEXEC);
  if (fd < 0) return ring;
  void* bytes = MAP_FAILED;
  if (ftruncate(fd, kRingBytes) == 0)
    bytes = mmap(nullptr, kRingBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (bytes == MAP_FAILED) {
    close(fd);
    return ring;
  }
  const xcb_shm_seg_t segment = xcb_generate_id(connection);
  // The request passes the descriptor on and closes ours.
  std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
      xcb_request_check(connection, xcb_shm_attach_fd_checked(connection, segment, fd, 1)), &std::free);
  if (error) {
    munmap(bytes, kRingBytes);
    return ring;
  }
  ring.segment = segment;
  ring.bytes = static_cast<std::uint8_t*>(bytes);
  return ring;
}

SharedRing& Ring(const Display& display) {
  static SharedRing ring = AttachRing(display.connection);
  return ring;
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

// Moves the ring on to the start of its other half; the server has read the
// puts made there before once the question asked on entering this half is
// answered.
void EnterOtherHalf(xcb_connection_t* connection, SharedRing& ring) {
  const int half = ring.used < kHalfBytes ? 1 : 0;
  if (ring.answerDue[1 - half])
    std::free(xcb_get_input_focus_reply(connection, ring.asked[1 - half], nullptr));
  ring.asked[half] = xcb_get_input_focus(connection);
  ring.answerDue[half] = true;
  ring.used = half * kHalfBytes;
}

// Puts the area through the ring; false where it does not fit.
bool PutShared(const Display& display, xcb_window_t window, const QImage& from, const QRect& area,
               QPoint at) {
  SharedRing& ring = Ring(display);
  const std::size_t bytes =
      static_cast<std::size_t>(area.width()) * 4 * static_cast<std::size_t>(area.height());
  if (!ring.bytes || bytes > kHalfBytes) return false;
  const std::size_t halfEnd = ring.used < kHalfBytes ? kHalfBytes : kRingBytes;
  if (ring.used + bytes > halfEnd) EnterOtherHalf(display.connection, ring);
  PackRows(from, area, ring.bytes + ring.used);
  const auto width = static_cast<std::uint16_t>(area.width());
  const auto height = static_cast<std::uint16_t>(area.height());
  xcb_shm_put_image(display.connection, window, display.gc, width, height, 0, 0, width, height,
                    static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()), 24,
                    XCB_IMAGE_FORMAT_Z_PIXMAP, 0, ring.segment, static_cast<std::uint32_t>(ring.used));
  ring.used += bytes;
  xcb_flush(display.connection);
  return true;
}

bool ChildOver(const QWidget* client, const QRect& area) {
  for (const QObject* child : client->children()) {
    if (!child->isWidgetType()) continue;
    const auto* widget = static_cast<const QWidget*>(child);
    if (widget->isVisible() && widget->geometry().intersects(area)) return true;
  }
  return false;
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
    all().push_back(this);
  }
  ~StoreCatchUp() override { all().erase(std::find(all().begin(), all().end(), this)); }

  // One for each client area shown this way, found without a look through
  // the client area's children at every paint.
  static std::vector<StoreCatchUp*>& all() {
    static std::vector<StoreCatchUp*> catchUps;
    return catchUps;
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

StoreCatchUp* CatchUpOf(QWidget* client, const QImage& backing) {
  for (StoreCatchUp* catchUp : StoreCatchUp::all()) {
    if (catchUp->client() == client) return catchUp;
  }
  return new StoreCatchUp(client, &backing);
}

// The area's rows in PutImage requests of bounded size, through a small
// buffer: a request wants the rows packed.
void PutRows(const Display& display, xcb_window_t window, const QImage& from, const QRect& area, QPoint at) {
  constexpr std::size_t kBufferBytes = 64 * 1024;
  static std::vector<std::uint8_t> buffer;
  const std::size_t rowBytes = static_cast<std::size_t>(area.width()) * 4;
  const std::size_t limit = std::min<std::size_t>(kBufferBytes, display.maxRequestBytes - 64);
  const int rowsPerPut = std::max(1, static_cast<int>(limit / rowBytes));
  buffer.resize(std::min<std::size_t>(kBufferBytes, rowBytes * area.height()));
  for (int top = 0; top < area.height(); top += rowsPerPut) {
    const int rows = std::min(rowsPerPut, area.height() - top);
    if (buffer.size() < rowBytes * rows) buffer.resize(rowBytes * rows);
    PackRows(from, QRect(area.left(), area.top() + top, area.width(), rows), buffer.data());
    xcb_put_image(display.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, display.gc,
                  static_cast<std::uint16_t>(area.width()), static_cast<std::uint16_t>(rows),
                  static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y() + top), 0, 24,
                  static_cast<std::uint32_t>(rowBytes * rows), buffer.data());
  }
  xcb_flush(display.connection);
}

}  // namespace

bool ShowOnDisplay(QWidget* client, const QImage& backing, const QRect& painted) {
  if (BoardScaled(client)) return false;
  const QRect area = painted & QRect(QPoint(0, 0), backing.size()) & client->rect();
  if (area.isEmpty()) return true;
  const Display* display = XDisplay();
  if (!display || backing.format() != QImage::Format_RGB32 || !client->isVisible()) return false;
  QWidget* top = client->window();
  QWindow* handle = top->windowHandle();
  QBackingStore* store = top->backingStore();
  if (!handle || !handle->isExposed() || !store || top->devicePixelRatioF() != 1.0) return false;
  if (handle->format().hasAlpha()) return false;  // a window of another depth
  if (ChildOver(client, area)) return false;      // the toolkit draws the children over the board
  const QPoint at = client->mapTo(top, area.topLeft());
  CatchUpOf(client, backing)->Behind(handle, area);
  const auto window = static_cast<xcb_window_t>(top->winId());
  if (!PutShared(*display, window, backing, area, at)) PutRows(*display, window, backing, area, at);
  return true;
}

}  // namespace platform
