// SPDX-License-Identifier: MIT
// tgwsend [-p PID] ID: sends command identifier ID (1 to 29) to the running
// game of the current user, which takes it as if it came from its menu.
// With -p, to the copy with process id PID (a copy started while another
// one was running listens under its own name).
//
// It waits for the game's answer: exit status 0 only once the game has
// taken the command; 1 when it has not (no game running, its channel could
// not be used, or no answer came in time: a game busy with other senders
// drops a connection unanswered, and tgwsend tries again for a while);
// 2 wrong arguments.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "platform/channel.h"
#include "resources/commandids.h"

static_assert(platform::channel::kFirstCommand == IDM_FIRST && platform::channel::kLastCommand == IDM_LAST,
              "the channel carries exactly the program's command identifiers");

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

using Clock = std::chrono::steady_clock;

// How long tgwsend tries, and how long it waits between tries.
constexpr auto kPatience = std::chrono::seconds(5);
constexpr auto kPause = std::chrono::milliseconds(20);

bool SendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd wait{fd, POLLOUT, 0};
      ::poll(&wait, 1, 100);
      continue;
    }
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

enum class Reply { kTaken, kDropped, kSilent, kWrong };

// Reads the game's answer to the line for id until the connection ends or
// the time is up.
Reply AwaitAnswer(int fd, int id, Clock::time_point until) {
  const std::string expected = platform::channel::Answer(id);
  std::string got;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return Reply::kSilent;
    pollfd wait{fd, POLLIN, 0};
    const int ready = ::poll(&wait, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return ready == 0 ? Reply::kSilent : Reply::kDropped;
    char bytes[64];
    const ssize_t n = ::recv(fd, bytes, sizeof bytes, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return got.empty() ? Reply::kDropped : Reply::kWrong;
    got.append(bytes, static_cast<std::size_t>(n));
    if (got.find('\n') != std::string::npos) return got == expected ? Reply::kTaken : Reply::kWrong;
    if (got.size() >= expected.size()) return Reply::kWrong;
  }
}

// Connects to the game at path and checks it is one of the user's own
// processes: the descriptor, or -1 with a message printed (*busy tells a
// full queue, worth another try).
int ConnectToGame(const std::string& path, uid_t uid, bool* busy) {
  *busy = false;
  const int fd = platform::channel::Connect(path);
  if (fd < 0) {
    if (errno == EAGAIN) {
      *busy = true;
    } else if (errno == ECONNREFUSED) {
      std::fprintf(stderr, "tgwsend: no game of this user is running (%s was left by a game that ended)\n",
                   path.c_str());
    } else {
      std::fprintf(stderr, "tgwsend: cannot connect to %s: %s\n", path.c_str(), std::strerror(errno));
    }
    return -1;
  }
  // The socket's mode already keeps others out; this makes sure the listener
  // is one of our own processes too.
  uid_t peer;
  if (!platform::channel::PeerUid(fd, &peer) || peer != uid) {
    std::fprintf(stderr, "tgwsend: %s is served by another user; nothing sent\n", path.c_str());
    ::close(fd);
    return -1;
  }
  return fd;
}

// Sends the line for id until the game answers it, or the time is up.
int Deliver(const std::string& path, uid_t uid, int id) {
  const Clock::time_point until = Clock::now() + kPatience;
  for (;;) {
    bool busy;
    const int fd = ConnectToGame(path, uid, &busy);
    if (fd < 0 && !busy) return kNotSent;
    Reply reply = Reply::kDropped;
    if (fd >= 0) {
      reply = SendAll(fd, platform::channel::Line(id)) ? AwaitAnswer(fd, id, until) : Reply::kDropped;
      ::close(fd);
    }
    if (reply == Reply::kTaken) return kSent;
    if (reply == Reply::kWrong) {
      std::fprintf(stderr,
                   "tgwsend: %s gave an answer that is not the game's; the command may not be taken\n",
                   path.c_str());
      return kNotSent;
    }
    if (reply == Reply::kSilent || Clock::now() + kPause >= until) {
      std::fprintf(stderr, "tgwsend: the game did not take command %d in time; try again\n", id);
      return kNotSent;
    }
    std::this_thread::sleep_for(kPause);  // the game was busy with other senders
  }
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
  return Deliver(path, uid, id);
}
