// How the toolkit is to run, chosen before the application object exists.
#include <qpa/qwindowsysteminterface.h>

#include <QtGlobal>

#include "platform/internal.h"

namespace platform {

void ChooseToolkitOptions() {
  // Qt's own event dispatcher in place of GLib's: a mouse move costs fewer
  // system calls and wake-ups of the loop.
  qputenv("QT_NO_GLIB", "1");
  // The core protocol's pointer events in place of the X input extension's:
  // a third of the bytes a move, and far less work to turn one into a Qt
  // event. The program wants only buttons and positions; Qt forms double
  // clicks from the presses either way.
  qputenv("QT_XCB_NO_XI2", "1");
  // The platform's events go to the widgets as the loop reads them, not
  // through a second queue that wakes the loop once more for every mouse
  // move: three system calls a move fewer. Every event still arrives on this
  // thread from the loop, in the order the display sent it.
  QWindowSystemInterface::setSynchronousWindowSystemEvents(true);
}

}  // namespace platform
