// tgwsend [-p PID] ID: sends command identifier ID (1 to 29) to the running
// game of the current user, which takes it as if it came from its menu.
// With -p, to the copy with process id PID (a copy started while another
// one was running listens under its own name).
//
// Exit status: 0 sent; 1 not sent (no game running, or its channel could not
// be used); 2 wrong arguments.
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/channel.h"
#include "resources/commandids.h"

namespace {

constexpr int kSent = 0;
constexpr int kNotSent = 1;
constexpr int kUsage = 2;

int Usage() {
  std::fprintf(stderr,
               "usage: tgwsend [-p PID] ID\n  sends command identifier ID (%d to %d) to the running game\n",
               IDM_FIRST, IDM_LAST);
  return kUsage;
}

// A process id in decimal, else 0.
pid_t ParsePid(std::string_view text) {
  if (text.empty() || text.size() > 9 || text[0] < '1' || text[0] > '9') return 0;
  pid_t pid = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

bool SendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  pid_t pid = 0;
  int next = 1;
  if (argc == 4 && std::strcmp(argv[1], "-p") == 0) {
    pid = ParsePid(argv[2]);
    if (!pid) {
      std::fprintf(stderr, "tgwsend: \"%s\" is not a process id\n", argv[2]);
      return kUsage;
    }
    next = 3;
  } else if (argc != 2) {
    return Usage();
  }
  const int id = platform::channel::ParseId(argv[next]);
  if (!id) {
    std::fprintf(stderr, "tgwsend: the command identifier must be a number from %d to %d, not \"%s\"\n",
                 IDM_FIRST, IDM_LAST, argv[next]);
    return kUsage;
  }

  const uid_t uid = ::getuid();
  const std::string path = platform::channel::Path(uid, pid);
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) {
    std::fprintf(stderr, "tgwsend: no game of this user is running (nothing listens at %s)\n", path.c_str());
    return kNotSent;
  }
  if (!S_ISSOCK(info.st_mode) || info.st_uid != uid) {
    std::fprintf(stderr, "tgwsend: %s is not a game's channel of this user; nothing sent\n", path.c_str());
    return kNotSent;
  }
  const int fd = platform::channel::Connect(path);
  if (fd < 0) {
    if (errno == ECONNREFUSED) {
      std::fprintf(stderr, "tgwsend: no game of this user is running (%s was left by a game that ended)\n",
                   path.c_str());
    } else if (errno == EAGAIN) {
      std::fprintf(stderr, "tgwsend: the game is busy with other senders; nothing sent, try again\n");
    } else {
      std::fprintf(stderr, "tgwsend: cannot connect to %s: %s\n", path.c_str(), std::strerror(errno));
    }
    return kNotSent;
  }
  // The socket's mode already keeps others out; this makes sure the listener
  // is one of our own processes too.
  uid_t peer;
  if (!platform::channel::PeerUid(fd, &peer) || peer != uid) {
    std::fprintf(stderr, "tgwsend: %s is served by another user; nothing sent\n", path.c_str());
    ::close(fd);
    return kNotSent;
  }
  const bool sent = SendAll(fd, platform::channel::Line(id));
  const int error = errno;
  ::close(fd);
  if (!sent) {
    std::fprintf(stderr, "tgwsend: sending to %s failed: %s\n", path.c_str(), std::strerror(error));
    return kNotSent;
  }
  return kSent;
}
