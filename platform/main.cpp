// SPDX-License-Identifier: MIT
// The process entry: start the toolkit, then hand over to the program's
// WinMain as Windows would. Each copy of the program is its own process, so
// there is never a previous instance.
#include <QApplication>

#include "platform/internal.h"
#include "platform/xbackend.h"

int main(int argc, char** argv) {
  platform::ChooseToolkitOptions();
  platform::KeepFromStartingBus();
  platform::ReadFontsBesideStart();
  QApplication application(argc, argv);
  platform::AwaitFonts();
  platform::SettleSessionBus();
  platform::HoldBackPlugins();
  platform::StartXBackend();
  platform::SettleLanguage();
  platform::ConnectBusBesideWindows();
  static HINSTANCE__ instance;
  std::string commandLine;
  for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
  const int code = WinMain(&instance, nullptr, commandLine.c_str(), SW_SHOWNORMAL);
  platform::AwaitBusConnected();
  platform::StopXBackend();
  return code;
}
