// SPDX-License-Identifier: MIT
// Start-up with and without a session bus: where none can be found, the
// toolkit's look for one fails at once instead of having one started, and the
// environment is the same afterwards as before; where one can be found, or an
// address is given, nothing is touched.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QTemporaryDir>
#include <optional>
#include <string>

#include "platform/internal.h"

namespace {

std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void SetEnv(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

// A listening socket where the bus of the user's session usually is.
int ListenAt(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, 1) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  return fd;
}

TEST(SessionBus, OnlyAMissingBusIsKeptFromBeingStarted) {
  constexpr const char* kAddress = "DBUS_SESSION_BUS_ADDRESS";
  const auto savedAddress = Env(kAddress), savedRuntime = Env("XDG_RUNTIME_DIR");
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);

  struct Case {
    const char* what;
    std::optional<std::string> address;
    bool busListening;
    std::optional<std::string> duringStartUp;
  };
  const Case cases[] = {
      {"no address, no bus", std::nullopt, false, "disabled:"},
      {"an empty address, no bus", "", false, "disabled:"},
      {"no address, a bus at the usual place", std::nullopt, true, std::nullopt},
      {"an address", "unix:path=/nonexistent/bus", false, "unix:path=/nonexistent/bus"},
  };
  const std::string busPath = runtime.path().toStdString() + "/bus";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetEnv(kAddress, c.address);
    const int bus = c.busListening ? ListenAt(busPath) : -1;
    if (c.busListening) {
      ASSERT_GE(bus, 0);
    }
    platform::KeepFromStartingBus();
    EXPECT_EQ(Env(kAddress), c.duringStartUp);
    platform::SettleSessionBus();
    EXPECT_EQ(Env(kAddress), c.address) << "the environment is as it was";
    if (bus >= 0) {
      close(bus);
      unlink(busPath.c_str());
    }
  }
  EXPECT_FALSE(QDBusConnection::sessionBus().isConnected()) << "no bus was started";
  SetEnv(kAddress, savedAddress);
  SetEnv("XDG_RUNTIME_DIR", savedRuntime);
}

}  // namespace
