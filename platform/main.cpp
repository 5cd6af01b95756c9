// The process entry: start the toolkit, then hand over to the program's
// WinMain as Windows would. Each copy of the program is its own process, so
// there is never a previous instance.
#include <QApplication>

#include "platform/internal.h"

int main(int argc, char** argv) {
  // Qt's own event dispatcher in place of GLib's: a mouse move costs fewer
  // system calls and wake-ups of the loop.
  qputenv("QT_NO_GLIB", "1");
  // The core protocol's pointer events in place of the X input extension's:
  // a third of the bytes a move, and far less work to turn one into a Qt
  // event. The program wants only buttons and positions; Qt forms double
  // clicks from the presses either way.
  qputenv("QT_XCB_NO_XI2", "1");
  QApplication application(argc, argv);
  static HINSTANCE__ instance;
  std::string commandLine;
  for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
  return WinMain(&instance, nullptr, commandLine.c_str(), SW_SHOWNORMAL);
}
