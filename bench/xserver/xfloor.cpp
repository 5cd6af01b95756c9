// SPDX-License-Identifier: MIT
// The least an X client can do for one drag step, as a yardstick for the
// game's: one pointer event in, the dragged piece's area filled and put
// through shared memory, one flush, one wait. A 640 x 480 window at the top
// left of the screen; every motion with a button held paints the square
// round the pointer that a large triangle's old and new places span.
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSide = 102;  // a large triangle's leg, and the pixel it moved

struct Shared {
  xcb_shm_seg_t segment = 0;
  std::uint32_t* pixels = nullptr;
};

// A shared-memory segment of one square's pixels, attached by the server;
// removed at once, so that it goes with the last of the two that hold it.
bool AttachShared(xcb_connection_t* connection, Shared& shared) {
  const int id = shmget(IPC_PRIVATE, kSide * kSide * 4, IPC_CREAT | 0600);
  if (id < 0) return false;
  void* address = shmat(id, nullptr, 0);
  shmctl(id, IPC_RMID, nullptr);
  if (address == reinterpret_cast<void*>(-1)) return false;
  shared.pixels = static_cast<std::uint32_t*>(address);
  shared.segment = xcb_generate_id(connection);
  xcb_generic_error_t* error =
      xcb_request_check(connection, xcb_shm_attach_checked(connection, shared.segment, id, 0));
  std::free(error);
  return error == nullptr;
}

xcb_window_t CreateBoard(xcb_connection_t* connection, const xcb_screen_t* screen) {
  const xcb_window_t window = xcb_generate_id(connection);
  const std::uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                                           XCB_EVENT_MASK_BUTTON_RELEASE |
                                                           XCB_EVENT_MASK_BUTTON_MOTION};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 640, 480, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                    values);
  const char name[] = "xfloor";
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      sizeof name - 1, name);
  xcb_map_window(connection, window);
  return window;
}

}  // namespace

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fputs("xfloor: cannot open the display\n", stderr);
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  Shared shared;
  if (screen->root_depth != 24 || !AttachShared(connection, shared)) {
    std::fputs("xfloor: needs a 24-bit screen with shared-memory images\n", stderr);
    return 1;
  }
  const xcb_window_t window = CreateBoard(connection, screen);
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  xcb_create_gc(connection, gc, window, 0, nullptr);
  xcb_flush(connection);

  std::uint32_t colour = 0x2060c0;
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    if ((event->response_type & 0x7f) == XCB_MOTION_NOTIFY) {
      const auto* motion = reinterpret_cast<const xcb_motion_notify_event_t*>(event);
      colour ^= 0x000101;
      std::fill(shared.pixels, shared.pixels + kSide * kSide, colour);
      xcb_shm_put_image(connection, window, gc, kSide, kSide, 0, 0, kSide, kSide,
                        static_cast<std::int16_t>(motion->event_x - kSide / 2),
                        static_cast<std::int16_t>(motion->event_y - kSide / 2), 24, XCB_IMAGE_FORMAT_Z_PIXMAP,
                        0, shared.segment, 0);
      xcb_flush(connection);
    }
    std::free(event);
  }
  return 0;
}
