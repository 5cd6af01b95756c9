// The command channel: a local socket on which other programs of the same
// user hand the running game a command identifier, which the game then takes
// exactly like the menu's WM_COMMAND. The listening end is in the layer
// (channel.cpp), the sending end is the tgwsend tool; both take the socket's
// name and the line they exchange from here. Plain POSIX, so that the tool
// needs no toolkit.
//
// Name: <folder>/tanglewisp-<uid>, where <folder> is $XDG_RUNTIME_DIR when
// that is an absolute path of a folder the user owns, else /tmp. The socket
// is open to its owner only (mode 0700), and the listener also checks each
// sender's credentials. A copy of the game started while another copy of the
// same user listens leaves that one alone and listens under
// <folder>/tanglewisp-<uid>-<pid>; a socket left behind by a game that ended
// without closing it is removed and taken over.
//
// Wire: one connection carries one line each way. The sender writes
// "WM_COMMAND <id>\n", <id> in decimal from 1 to 29 with no sign, no leading
// zero and nothing around it. The listener reads at most kMaxLine bytes of a
// connection; if the first line is such a command, it hands the command to
// the game, answers "OK <id>\n" and closes the connection. Everything else
// is dropped unanswered: other text, other message names, ids out of range,
// a line without its newline, a line too long, a line that comes too late,
// and anything after the first line. So a sender knows its command was
// taken exactly when it reads the answer; a connection closed without one
// took nothing, and the sender may try again.
#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace platform::channel {

// The command identifiers the channel carries: the program's own, 1 to 29
// (resources/commandids.h; tgwsend, which reads both, checks they agree).
constexpr int kFirstCommand = 1;
constexpr int kLastCommand = 29;
constexpr std::string_view kMessageName = "WM_COMMAND";
// Longest line a listener reads, newline included; a command line needs 14.
constexpr std::size_t kMaxLine = 32;

// The folder that holds the channels of this user.
inline std::string Folder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info;
  if (runtime && runtime[0] == '/' && ::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) &&
      info.st_uid == ::getuid()) {
    return runtime;
  }
  return "/tmp";
}

// The socket path of user uid's game: the first copy's when pid is 0, else
// the one of the copy with that process id. Falls back to /tmp when the
// folder is too long for a socket address.
inline std::string Path(uid_t uid, pid_t pid = 0) {
  std::string name = "/tanglewisp-" + std::to_string(uid);
  if (pid > 0) name += "-" + std::to_string(pid);
  std::string path = Folder() + name;
  if (path.size() >= sizeof(sockaddr_un::sun_path)) path = "/tmp" + name;
  return path;
}

// A command identifier written as the channel writes it, else 0.
inline int ParseId(std::string_view text) {
  if (text.empty() || text.size() > 2 || text[0] < '1' || text[0] > '9') return 0;
  int id = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    id = id * 10 + (c - '0');
  }
  return id >= kFirstCommand && id <= kLastCommand ? id : 0;
}

// The identifier carried by one line (its newline taken off), else 0.
inline int ParseLine(std::string_view line) {
  if (line.size() <= kMessageName.size() || line.substr(0, kMessageName.size()) != kMessageName ||
      line[kMessageName.size()] != ' ') {
    return 0;
  }
  return ParseId(line.substr(kMessageName.size() + 1));
}

// The line that sends command id.
inline std::string Line(int id) {
  return std::string(kMessageName) + " " + std::to_string(id) + "\n";
}

// The answer to the line that sends command id.
inline std::string Answer(int id) {
  return "OK " + std::to_string(id) + "\n";
}

// The user id of the process at the other end of a connected local socket.
inline bool PeerUid(int fd, uid_t* uid) {
  struct ucred credentials;
  socklen_t length = sizeof(credentials);
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
      length != sizeof(credentials)) {
    return false;
  }
  *uid = credentials.uid;
  return true;
}

// The socket address of path; false with ENAMETOOLONG where path does not
// fit.
inline bool AddressOf(const std::string& path, sockaddr_un* address) {
  address->sun_family = AF_UNIX;
  if (path.size() >= sizeof(address->sun_path)) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Connects to the socket at path without blocking: the descriptor, or -1
// with errno (ENOENT: nothing there; ECONNREFUSED: nobody listens; EAGAIN:
// the listener's queue is full).
inline int Connect(const std::string& path) {
  sockaddr_un address{};
  if (!AddressOf(path, &address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace platform::channel
