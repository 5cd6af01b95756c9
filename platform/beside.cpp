// SPDX-License-Identifier: MIT
// Start-up work done on threads of their own while the main thread goes on,
// each begun as early as it safely can be and awaited where its result is
// needed, or at the end.
//
// The desktop's font configuration, read beside the toolkit's start. The
// first text the program lays out waits for fontconfig to read its
// configuration files and font caches (its FcInit, about 6 ms), while the
// making of the application object before it (loading the platform, the
// connection to the display, the session bus) leaves other processors idle.
// So the reading begins on a thread of its own just before the application
// object is made and is awaited as soon as it is; the toolkit then finds the
// configuration read.
//
// The toolkit sets the process's locale as it starts: the thread reads in a
// locale of its own, the C locale, in which fontconfig reads its files as in
// any. The environment must not change while the thread reads it, and the
// toolkit takes a start-up token out of it as it starts: where one is set
// (DESKTOP_STARTUP_ID, XDG_ACTIVATION_TOKEN), or where the process has no
// fontconfig, nothing is read beside the start and the toolkit reads the
// configuration itself as before.
//
// The session bus, connected beside the first windows. The first button
// waits for the toolkit's accessibility bridge, which connects to the session
// bus (about 1.6 ms with one). The connection is begun on a thread of its own
// once the environment and the locale are final (the toolkit's variables
// given back, the messages language chosen), so that nothing changes either
// while the D-Bus library reads them; the toolkit's own lock makes the bridge
// wait for a connection begun and not yet made. Where there is no bus, the
// toolkit has already found none, and it does not look again. Made off the
// toolkit's thread, the connection hands on what it receives at once rather
// than from the loop's first turn: nothing is offered on the session bus
// before the loop runs (the bridge's objects are on the accessibility bus,
// the global menu's are offered as the menu bar is made).
#include <dlfcn.h>
#include <locale.h>
#include <malloc.h>

#include <QDBusConnection>
#include <QtGlobal>
#include <future>

#include "platform/internal.h"

namespace platform {

namespace {

std::future<void> reading;  // awaited at the latest when the process ends
std::future<void> connecting;

}  // namespace

void ReadFontsBesideStart() {
  if (qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID") || qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"))
    return;
  using Init = int (*)();
  const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
  if (!init) return;
  reading = std::async(std::launch::async, [init] {
    const locale_t own = newlocale(LC_ALL_MASK, "C", nullptr);
    if (!own) return;
    uselocale(own);
    init();
    uselocale(LC_GLOBAL_LOCALE);
    freelocale(own);
    malloc_trim(0);
  });
}

void AwaitFonts() {
  if (reading.valid()) reading.get();
}

void ConnectBusBesideWindows() {
  connecting = std::async(std::launch::async, [] { QDBusConnection::sessionBus(); });
}

void AwaitBusConnected() {
  if (connecting.valid()) connecting.get();
}

}  // namespace platform
