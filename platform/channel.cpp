// SPDX-License-Identifier: MIT
// The listening end of the command channel (name and line in channel.h).
// A thread of its own serves the senders, so that no sender waits for
// another and none waits for the game's message loop: it reads every
// connection without blocking, gives each a short deadline, and for each
// good line hands the command to the main thread and answers the sender.
// The main thread posts the command to the main window as a WM_COMMAND, so
// that it waits in the message queue like a menu choice. The channel stops
// when that window goes away.
#include "platform/channel.h"

#include <fcntl.h>
#include <poll.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/state.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// A sender has this long to send its line; only so many are served at once,
// and a new one pushes out the one served longest. Neither an idle sender
// nor a flood of them holds the channel for long.
constexpr auto kDeadline = std::chrono::milliseconds(500);
constexpr std::size_t kMaxServed = 16;
// New connections taken in one round: fewer than are served, so that a
// connection taken in one round is read in the next before it can be
// pushed out.
constexpr int kAcceptsPerRound = 8;
constexpr int kBacklog = 64;

struct Connection {
  int fd;
  Clock::time_point deadline;
  bool stranger;  // another user's: read as any other, and never served
  std::string bytes;
};

}  // namespace

// The serving thread and what it shares with the main thread: the commands
// that arrived, and a pipe that wakes the main thread for them.
class ChannelListener {
 public:
  ChannelListener(int socket, std::string path, ino_t inode, HWND window)
      : window_(window), socket_(socket), path_(std::move(path)), inode_(inode) {
    if (::pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0 || ::pipe2(arrived_, O_NONBLOCK | O_CLOEXEC) != 0) return;
    thread_ = std::thread([this] { Serve(); });
  }

  ~ChannelListener() {
    if (thread_.joinable()) {
      stopping_ = true;
      Signal(wake_[1]);
      thread_.join();
    }
    for (int fd : {wake_[0], wake_[1], arrived_[0], arrived_[1], socket_}) {
      if (fd >= 0) ::close(fd);
    }
    // The name is removed at once, so that a new listener may take it; but
    // only while it still leads to this listener's socket.
    struct stat info;
    if (::lstat(path_.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_ino == inode_) {
      ::unlink(path_.c_str());
    }
  }

  bool Running() const { return thread_.joinable(); }
  HWND Window() const { return window_; }
  int ArrivedSignal() const { return arrived_[0]; }

  // The commands handed over since the last call, in order.
  std::vector<int> TakeArrived() {
    char bytes[64];
    while (::read(arrived_[0], bytes, sizeof bytes) > 0) {
    }
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<int> taken;
    taken.swap(commands_);
    return taken;
  }

 private:
  static void Signal(int fd) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);  // a full pipe already signals
  }

  void Serve();
  void AcceptSome(std::vector<Connection>& served);
  bool ReadFrom(Connection& connection);
  void Answer(int fd, int id);

  HWND window_;
  int socket_;
  std::string path_;
  ino_t inode_;
  int wake_[2] = {-1, -1};     // main thread to serving thread: stop
  int arrived_[2] = {-1, -1};  // serving thread to main thread: commands arrived
  std::mutex mutex_;
  std::vector<int> commands_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

void EndChannelListener::operator()(ChannelListener* listener) const {
  delete listener;
}

namespace {

int MillisecondsUntil(Clock::time_point when) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

void ChannelListener::Serve() {
  std::vector<Connection> served;
  std::vector<pollfd> watched;
  while (!stopping_) {
    watched.assign({{wake_[0], POLLIN, 0}, {socket_, POLLIN, 0}});
    Clock::time_point soonest = Clock::time_point::max();
    for (const Connection& connection : served) {
      watched.push_back({connection.fd, POLLIN, 0});
      soonest = std::min(soonest, connection.deadline);
    }
    const int timeout = served.empty() ? -1 : MillisecondsUntil(soonest);
    if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) break;
    // Lines that are there are read before new connections are taken, so
    // that a flood of connections cannot push out a sender already done.
    const Clock::time_point now = Clock::now();
    std::vector<Connection> kept;
    for (std::size_t i = 0; i < served.size(); ++i) {
      const bool keep = (watched[i + 2].revents == 0 || ReadFrom(served[i])) && now < served[i].deadline;
      if (keep) {
        kept.push_back(std::move(served[i]));
      } else {
        ::close(served[i].fd);
      }
    }
    served.swap(kept);
    if (watched[1].revents & POLLIN) AcceptSome(served);
  }
  for (const Connection& connection : served) ::close(connection.fd);
}

void ChannelListener::AcceptSome(std::vector<Connection>& served) {
  for (int taken = 0; taken < kAcceptsPerRound; ++taken) {
    const int fd = ::accept4(socket_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    uid_t uid;
    const bool stranger = !channel::PeerUid(fd, &uid) || uid != ::getuid();
    if (served.size() >= kMaxServed) {
      ::close(served.front().fd);
      served.erase(served.begin());
    }
    Connection connection{fd, Clock::now() + kDeadline, stranger, {}};
    if (ReadFrom(connection)) {
      served.push_back(std::move(connection));
    } else {
      ::close(fd);
    }
  }
}

// Reads what the connection has sent; false once it is done with: its line
// served, or it ended, failed or sent too much without a line.
bool ChannelListener::ReadFrom(Connection& connection) {
  for (;;) {
    char bytes[channel::kMaxLine];
    const ssize_t n = ::recv(connection.fd, bytes, channel::kMaxLine - connection.bytes.size(), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
    if (n == 0) return false;
    connection.bytes.append(bytes, static_cast<std::size_t>(n));
    const std::size_t end = connection.bytes.find('\n');
    if (end != std::string::npos) {
      const int id = channel::ParseLine(std::string_view(connection.bytes).substr(0, end));
      if (id && !connection.stranger) Answer(connection.fd, id);
      return false;
    }
    if (connection.bytes.size() >= channel::kMaxLine) return false;
  }
}

// Hands the command over, then tells the sender it was taken.
void ChannelListener::Answer(int fd, int id) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    commands_.push_back(id);
  }
  Signal(arrived_[1]);
  const std::string answer = channel::Answer(id);
  [[maybe_unused]] const ssize_t n = ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
}

// May run inside a signal of the notifier: it goes at the next turn of the
// loop, and finds nothing to deliver should it fire before.
void StopCommandChannel() {
  LayerState& state = State();
  if (state.channelArrivals) state.channelArrivals->deleteLater();
  state.channelArrivals = nullptr;
  state.channel.reset();
}

namespace {

void DeliverArrived() {
  ChannelListener* listener = State().channel.get();
  if (!listener) return;
  for (int id : listener->TakeArrived()) {
    if (!Lookup(listener->Window())) {
      StopCommandChannel();
      return;
    }
    Post(MSG{listener->Window(), WM_COMMAND, static_cast<WPARAM>(id), 0, 0, {0, 0}});
  }
}

// The name to listen under: the user's own unless another game of the user
// still listens there, or something this program did not leave is in the way.
std::string ChoosePath() {
  const uid_t uid = ::getuid();
  const std::string first = channel::Path(uid);
  struct stat info;
  if (::lstat(first.c_str(), &info) != 0) return first;
  if (S_ISSOCK(info.st_mode) && info.st_uid == uid) {
    const int fd = channel::Connect(first);
    if (fd >= 0) {
      ::close(fd);  // a live game: it drops this empty connection
    } else if (errno == ECONNREFUSED && ::unlink(first.c_str()) == 0) {
      return first;  // left behind by a game that ended without closing it
    }
  }
  return channel::Path(uid, ::getpid());
}

// A socket listening at path, open to its owner only, and its inode; -1
// with errno when it cannot be made.
int Listen(const std::string& path, ino_t* inode) {
  sockaddr_un address{};
  if (!channel::AddressOf(path, &address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  struct stat info;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      ::chmod(path.c_str(), S_IRWXU) != 0 || ::lstat(path.c_str(), &info) != 0 ||
      ::listen(fd, kBacklog) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  *inode = info.st_ino;
  return fd;
}

}  // namespace

void StartCommandChannel(HWND mainWindow) {
  HWND__* window = Lookup(mainWindow);
  if (!window || !window->frame || !QCoreApplication::instance()) return;
  StopCommandChannel();
  if (channel::NeedsOwnFolder()) channel::MakeOwnFolder();
  const std::string path = ChoosePath();
  ino_t inode = 0;
  const int socket = Listen(path, &inode);
  LayerState& state = State();
  if (socket >= 0) state.channel.reset(new ChannelListener(socket, path, inode, mainWindow));
  if (!state.channel || !state.channel->Running()) {
    std::fprintf(stderr, "tanglewisp: no command channel at %s: %s\n", path.c_str(), std::strerror(errno));
    state.channel.reset();
    return;
  }
  state.channelArrivals = new QSocketNotifier(state.channel->ArrivedSignal(), QSocketNotifier::Read,
                                              QCoreApplication::instance());
  QObject::connect(state.channelArrivals, &QSocketNotifier::activated, state.channelArrivals,
                   [] { DeliverArrived(); });
  QObject::connect(window->frame, &QObject::destroyed, state.channelArrivals, [] { StopCommandChannel(); });
}

}  // namespace platform
