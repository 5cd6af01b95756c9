// SPDX-License-Identifier: MIT
// The command channel: a local socket on which other programs of the same
// user hand the running game a command identifier, which the game then takes
// exactly like the menu's WM_COMMAND. The listening end is in the layer
// (channel.cpp), the sending end is the tgwsend tool; both take the socket's
// name and the line they exchange from here. Plain POSIX, so that the tool
// needs no toolkit.
//
// Name: <folder>/tanglewisp-<uid>, where <folder> is $XDG_RUNTIME_DIR when
// that is an absolute path of a folder the user owns, else a folder of the
// user's own in /tmp: /tmp/tanglewisp-<uid>, or where another user (or
// anything else) took that name first, /tmp/tanglewisp-<uid>.1 and on, the
// first of them that is a folder (not a link) of this user with mode 0700.
// The game makes it (MakeOwnFolder) where there is none yet; so every
// program of the user finds the same folder, and none of another's. The socket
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

// Names of the folder in /tmp tried in turn; taking them all keeps the
// game from listening, never makes it listen where another user can.
constexpr int kOwnFolderNames = 100;

inline std::string OwnFolderName(int n) {
  std::string name = "/tmp/tanglewisp-" + std::to_string(::getuid());
  return n == 0 ? name : name + "." + std::to_string(n);
}

// A folder itself, not a link, of this user, open to nobody else.
inline bool IsOwnFolder(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
         (info.st_mode & 0777) == S_IRWXU;
}

// The first of the names that is the user's own folder, or "".
inline std::string FindOwnFolder() {
  for (int n = 0; n < kOwnFolderNames; ++n) {
    if (IsOwnFolder(OwnFolderName(n))) return OwnFolderName(n);
  }
  return "";
}

// Makes the user's own folder in /tmp where there is none yet, at the
// first name free; false when every name is taken.
inline bool MakeOwnFolder() {
  if (!FindOwnFolder().empty()) return true;
  for (int n = 0; n < kOwnFolderNames; ++n) {
    const std::string name = OwnFolderName(n);
    if (::mkdir(name.c_str(), S_IRWXU) == 0 && ::chmod(name.c_str(), S_IRWXU) == 0 && IsOwnFolder(name))
      return true;
  }
  return false;
}

// $XDG_RUNTIME_DIR when it is an absolute path of a folder the user owns,
// else "".
inline std::string RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info;
  if (runtime && runtime[0] == '/' && ::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) &&
      info.st_uid == ::getuid()) {
    return runtime;
  }
  return "";
}

// The own folder in /tmp, or its first name while there is none.
inline std::string OwnFolder() {
  const std::string own = FindOwnFolder();
  return own.empty() ? OwnFolderName(0) : own;
}

// The folder that holds the channels of this user: the runtime folder, else
// the own folder in /tmp.
inline std::string Folder() {
  const std::string runtime = RuntimeFolder();
  return runtime.empty() ? OwnFolder() : runtime;
}

// The socket path of user uid's game: the first copy's when pid is 0, else
// the one of the copy with that process id. Falls back to the own folder in
// /tmp when the folder is too long for a socket address.
inline std::string Path(uid_t uid, pid_t pid = 0) {
  std::string name = "/tanglewisp-" + std::to_string(uid);
  if (pid > 0) name += "-" + std::to_string(pid);
  std::string path = Folder() + name;
  if (path.size() >= sizeof(sockaddr_un::sun_path)) path = OwnFolder() + name;
  return path;
}

// Whether this process's channel may need the own folder in /tmp: there is
// no runtime folder, or its name is too long for a socket address.
inline bool NeedsOwnFolder() {
  const std::string runtime = RuntimeFolder();
  const std::string longest =
      runtime + "/tanglewisp-" + std::to_string(::getuid()) + "-" + std::to_string(::getpid());
  return runtime.empty() || longest.size() >= sizeof(sockaddr_un::sun_path);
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
