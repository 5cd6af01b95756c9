// How the toolkit is to run, chosen before the application object exists.
#include <QtGlobal>

#include "platform/internal.h"

namespace platform {

void ChooseToolkitOptions() {
  // Qt's own event dispatcher in place of GLib's: a mouse move costs fewer
  // system calls and wake-ups of the loop.
  qputenv("QT_NO_GLIB", "1");
  // The core protocol's pointer events in place of the X input extension's.
  // The board's pointer is read on the layer's own connection, through a
  // window that selects core events; the input-extension events Qt selects
  // on the top-level window beneath it would still come every move, waking
  // Qt's reader thread for nothing (14 system calls a drag step, not 4).
  // Dialogs and menus want only buttons, keys and positions.
  qputenv("QT_XCB_NO_XI2", "1");
}

}  // namespace platform
