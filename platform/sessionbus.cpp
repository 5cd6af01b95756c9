// SPDX-License-Identifier: MIT
// Start-up without a session bus. Where none is named in the environment and
// none listens at the runtime folder's usual place, the D-Bus library would
// start one of its own (its autolaunch) the first time the toolkit asks for
// the session bus (for the menu bar's global menu, for accessibility), and
// the program would wait for that. Here the toolkit is given an address that
// fails at once for its first look; once it has looked (it keeps what it
// found for the run), the environment is put back as it was, so that nothing
// this process starts sees the change. Where a bus exists, nothing changes
// and accessibility finds it as before.
#include <sys/stat.h>

#include <QDBusConnection>
#include <QtGlobal>
#include <string>

#include "platform/internal.h"

namespace platform {

namespace {

constexpr const char* kAddress = "DBUS_SESSION_BUS_ADDRESS";
bool addressGiven = false;     // whether the layer set the address itself
bool addressWasEmpty = false;  // set, but to nothing

bool BusAtUsualPlace() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.isEmpty()) return false;
  struct stat info {};
  const std::string path = runtime.toStdString() + "/bus";
  return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

void KeepFromStartingBus() {
  if (!qEnvironmentVariableIsEmpty(kAddress) || BusAtUsualPlace()) return;
  // Not an address any transport takes: the library fails at once and
  // never tries its autolaunch.
  addressWasEmpty = qEnvironmentVariableIsSet(kAddress);
  qputenv(kAddress, "disabled:");
  addressGiven = true;
}

void SettleSessionBus() {
  if (!addressGiven) return;
  QDBusConnection::sessionBus();  // the toolkit's one look, kept for the run
  if (addressWasEmpty) {
    qputenv(kAddress, "");
  } else {
    qunsetenv(kAddress);
  }
  addressGiven = false;
}

}  // namespace platform
