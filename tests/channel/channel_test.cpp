// SPDX-License-Identifier: MIT
// The command channel: the first top-level window listens on a local socket
// of the user, tgwsend sends it command identifiers, and each good one
// arrives as a WM_COMMAND in the window's message queue, as a menu choice
// would. Everything else that reaches the socket is dropped, and other users
// cannot reach it.
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/channel.h"
#include "platform/testing.h"
#include "platform/win16.h"
#include "tests/support/fresh.h"

namespace {

namespace channel = platform::channel;
using platform::testing::PumpMessages;

struct Command {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message the test window was given by the queue or by a send, but
// those the layer itself sends about sizes and paints.
std::vector<Command> received;

LRESULT TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_SIZE && message != WM_PAINT && message != WM_CREATE) {
    received.push_back({message, wParam, lParam});
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Makes a private channel folder for this process and the window that
// listens in it; the first top-level window of a program opens the channel.
HWND OpenTestWindow(QTemporaryDir& folder, bool runtimeFolder = true) {
  setenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit().constData(), 1);
  if (!runtimeFolder) unsetenv("XDG_RUNTIME_DIR");
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc{};
    wc.lpfnWndProc = TestWindowProc;
    wc.lpszClassName = "ChannelTest";
    registered = RegisterClass(&wc) != 0;
  }
  return CreateWindow("ChannelTest", "Channel", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 320, 200,
                      nullptr, nullptr, nullptr, nullptr);
}

bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    PumpMessages();
    if (done()) return true;
    if (clock.elapsed() > milliseconds) return false;
    QThread::msleep(2);
  }
}

struct SendResult {
  int status;
  std::string errors;
};

SendResult Tgwsend(const QStringList& arguments, const QString& program = TGWSEND) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(10000)) return {-1, "tgwsend did not finish"};
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardError().toStdString()};
}

// Pumps until the game has closed the connection fd.
bool PumpUntilClosed(int fd, int milliseconds = 5000) {
  return PumpUntil(
      [fd] {
        char byte;
        const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
      },
      milliseconds);
}

bool SendBytes(int fd, const std::string& bytes) {
  return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

class ChannelTest : public ::testing::Test {
 protected:
  // One window for the whole suite: the layer opens the channel once.
  static void SetUpTestSuite() {
    folder = new QTemporaryDir();
    window = OpenTestWindow(*folder);
  }
  static void TearDownTestSuite() {
    DestroyWindow(window);
    PumpMessages();
    delete folder;
  }

  void SetUp() override {
    ASSERT_TRUE(IsWindow(window));
    PumpMessages();
    received.clear();
  }

  static std::string Path() { return channel::Path(::getuid()); }

  // Sends what a foreign program might, on a connection of its own, and
  // waits until the game has closed that connection.
  static void SendRaw(const std::string& bytes) {
    const int fd = channel::Connect(Path());
    ASSERT_GE(fd, 0) << std::strerror(errno);
    EXPECT_TRUE(SendBytes(fd, bytes));
    ::shutdown(fd, SHUT_WR);  // the sender is done; nothing it could add counts
    EXPECT_TRUE(PumpUntilClosed(fd));
    ::close(fd);
    PumpMessages();
  }

  static QTemporaryDir* folder;
  static HWND window;
};

QTemporaryDir* ChannelTest::folder = nullptr;
HWND ChannelTest::window = nullptr;

TEST_F(ChannelTest, EveryCommandIdentifierArrivesAsTheMenusCommandMessage) {
  for (int id = channel::kFirstCommand; id <= channel::kLastCommand; ++id) {
    SCOPED_TRACE(id);
    received.clear();
    const SendResult run = Tgwsend({QString::number(id)});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.errors.empty()) << run.errors;
    ASSERT_TRUE(PumpUntil([] { return !received.empty(); }));
    PumpMessages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, WM_COMMAND);
    EXPECT_EQ(received[0].wParam, id);
    EXPECT_EQ(received[0].lParam, 0);
  }
}

TEST_F(ChannelTest, CommandsWaitInTheQueueUntilTheLoopTakesThem) {
  ASSERT_EQ(Tgwsend({"9"}).status, 0);
  ASSERT_EQ(Tgwsend({"8"}).status, 0);
  // Nothing is handled while the program is busy elsewhere: no message is
  // sent to the window from the channel, only posted.
  EXPECT_TRUE(received.empty());
  ASSERT_TRUE(PumpUntil([] { return received.size() == 2; }));
  EXPECT_EQ(received[0].wParam, 9);
  EXPECT_EQ(received[1].wParam, 8);
}

TEST_F(ChannelTest, AnythingButOneCommandLineIsDropped) {
  const std::vector<std::string> refused = {
      "",                                             // an empty connection
      "WM_COMMAND 0\n",                               // below the range
      "WM_COMMAND 30\n",                              // above it
      "WM_COMMAND 65542\n",                           // 6 once cut to 16 bits
      "WM_COMMAND -6\n",                              // signed
      "WM_COMMAND +6\n",                              // signed
      "WM_COMMAND 06\n",                              // leading zero
      "WM_COMMAND 6 \n",                              // trailing blank
      "WM_COMMAND  6\n",                              // two blanks
      "WM_COMMAND\t6\n",                              // a tab
      "WM_COMMAND 6\r\n",                             // a carriage return
      "WM_COMMAND \n",                                // no identifier
      "WM_COMMAND\n",                                 // no identifier
      "wm_command 6\n",                               // another spelling
      "WM_CLOSE\n",                                   // another message
      "WM_KEYDOWN 27\n",                              // another message
      "WM_LBUTTONDOWN 1 100 100\n",                   // another message
      "6\n",                                          // no message name
      "WM_COMMAND 6",                                 // no newline before the end
      std::string("WM_COMMAND 6\0\n", 14),            // an embedded NUL
      std::string("\x06\x00\x00\x00", 4),             // a binary record
      "WM_COMMAND 6" + std::string(100, ' ') + "\n",  // longer than a line may be
      std::string(4000, 'x'),                         // much longer
  };
  for (const std::string& bytes : refused) {
    SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 40)));
    SendRaw(bytes);
    EXPECT_TRUE(received.empty());
    received.clear();
  }
  // The channel still serves good senders afterwards.
  SendRaw(channel::Line(6));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].wParam, 6);
}

TEST_F(ChannelTest, AConnectionCarriesOneCommandOnly) {
  SendRaw("WM_COMMAND 6\nWM_COMMAND 9\nWM_COMMAND 8\n");
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].wParam, 6);
}

TEST_F(ChannelTest, AnIdleSenderNeitherBlocksOthersNorStaysForever) {
  const int idle = channel::Connect(Path());
  ASSERT_GE(idle, 0);
  ASSERT_TRUE(SendBytes(idle, "WM_COMM"));
  ASSERT_EQ(Tgwsend({"9"}).status, 0);
  ASSERT_TRUE(PumpUntil([] { return !received.empty(); }));
  EXPECT_EQ(received[0].wParam, 9);
  // The game gives up on the half line after a while; the rest of it, sent
  // too late, does not count.
  EXPECT_TRUE(PumpUntilClosed(idle, 10000));
  SendBytes(idle, "AND 6\n");
  ::close(idle);
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(ChannelTest, AFloodOfIdleConnectionsIsCutShort) {
  // Far more idle senders than the game serves at once: most are closed at
  // once rather than after the idle time.
  std::vector<int> flood;
  for (int i = 0; i < 40; ++i) {
    const int fd = channel::Connect(Path());
    if (fd >= 0) flood.push_back(fd);
  }
  ASSERT_FALSE(flood.empty());
  PumpUntil([] { return false; }, 300);
  int closed = 0;
  for (int fd : flood) {
    char byte;
    const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN)) ++closed;
  }
  EXPECT_GE(closed, 20);
  for (int fd : flood) ::close(fd);
  // Once they are gone, commands pass again.
  PumpUntil([] { return false; }, 50);
  ASSERT_EQ(Tgwsend({"12"}).status, 0);
  ASSERT_TRUE(PumpUntil([] { return !received.empty(); }));
  EXPECT_EQ(received[0].wParam, 12);
}

TEST_F(ChannelTest, TheSocketIsTheUsersAlone) {
  struct stat info;
  ASSERT_EQ(::lstat(Path().c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_uid, ::getuid());
  EXPECT_EQ(info.st_mode & 077, 0u) << std::oct << info.st_mode;
  EXPECT_NE(info.st_mode & S_IRWXU, 0u);
  EXPECT_EQ(Path(), folder->path().toStdString() + "/tanglewisp-" + std::to_string(::getuid()));
}

// Runs connectAndSend in a child process under another user id; returns what
// the child reported: 0 when it could connect and the game closed the
// connection, 1 when it could not connect, 2 on any other trouble.
int AsAnotherUser(const std::string& path, const std::string& bytes) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const int fd = channel::Connect(path);
    if (fd < 0) ::_exit(errno == EACCES ? 1 : 2);
    if (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
      ::_exit(2);
    pollfd wait{fd, POLLIN, 0};
    if (::poll(&wait, 1, 5000) != 1) ::_exit(2);
    char byte;
    ::_exit(::recv(fd, &byte, 1, 0) <= 0 ? 0 : 2);
  }
  int status = -1;
  PumpUntil([child, &status] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ChannelTest, AnotherUserCannotReachTheSocket) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  EXPECT_EQ(AsAnotherUser(Path(), channel::Line(6)), 1);
  PumpMessages();
  EXPECT_TRUE(received.empty());
}

TEST_F(ChannelTest, AnotherUserWhoGetsThroughIsRefused) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  // Open the folder and the socket to everyone, as a careless setup might;
  // the credential check alone must then keep the stranger out.
  const std::string path = Path();
  struct stat folderInfo, socketInfo;
  ASSERT_EQ(::stat(folder->path().toLocal8Bit().constData(), &folderInfo), 0);
  ASSERT_EQ(::lstat(path.c_str(), &socketInfo), 0);
  ASSERT_EQ(::chmod(folder->path().toLocal8Bit().constData(), 0755), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0777), 0);
  const int result = AsAnotherUser(path, channel::Line(6));
  ::chmod(path.c_str(), socketInfo.st_mode & 07777);
  ::chmod(folder->path().toLocal8Bit().constData(), folderInfo.st_mode & 07777);
  EXPECT_EQ(result, 0);
  PumpUntil([] { return false; }, 50);
  EXPECT_TRUE(received.empty());
  // The owner still gets through.
  SendRaw(channel::Line(7));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].wParam, 7);
}

TEST_F(ChannelTest, TgwsendRefusesWhatIsNoCommandIdentifier) {
  const std::vector<QStringList> wrong = {
      {"0"}, {"30"}, {"-1"}, {"+6"}, {"06"}, {"6x"}, {"abc"}, {""}, {"65542"}, {"1e1"},
  };
  for (const QStringList& arguments : wrong) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const SendResult run = Tgwsend(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("from 1 to 29"), std::string::npos) << run.errors;
  }
  for (const QStringList& arguments :
       std::vector<QStringList>{{}, {"6", "9"}, {"-p", "6"}, {"-p", "x", "6"}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const SendResult run = Tgwsend(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(run.errors.empty());
  }
  PumpUntil([] { return false; }, 50);
  EXPECT_TRUE(received.empty());
}

TEST_F(ChannelTest, TgwsendSaysWhenNoGameIsRunning) {
  QTemporaryDir empty;
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  setenv("XDG_RUNTIME_DIR", empty.path().toLocal8Bit().constData(), 1);
  SendResult nothing = Tgwsend({"6"});
  // A channel left by a game that ended is no game either.
  const std::string stalePath = channel::Path(::getuid());
  const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, stalePath.c_str());
  ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::close(stale);
  SendResult ended = Tgwsend({"6"});
  SendResult otherCopy = Tgwsend({"-p", "4000000", "6"});
  setenv("XDG_RUNTIME_DIR", saved.constData(), 1);

  EXPECT_EQ(nothing.status, 1);
  EXPECT_NE(nothing.errors.find("no game"), std::string::npos) << nothing.errors;
  EXPECT_EQ(ended.status, 1);
  EXPECT_NE(ended.errors.find("no game"), std::string::npos) << ended.errors;
  EXPECT_EQ(otherCopy.status, 1);
  EXPECT_NE(otherCopy.errors.find("-4000000"), std::string::npos) << otherCopy.errors;
}

// A listener that reads each line and closes without the game's answer, as
// a game too busy to serve would: tgwsend tries again and again, and in the
// end says the command was not taken. One that answers something else is
// not taken for a game at all.
TEST_F(ChannelTest, TgwsendExitsZeroOnlyOnTheGamesAnswer) {
  QTemporaryDir other;
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  setenv("XDG_RUNTIME_DIR", other.path().toLocal8Bit().constData(), 1);
  const std::string path = channel::Path(::getuid());
  const int fake = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(::bind(fake, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ASSERT_EQ(::listen(fake, 8), 0);
  std::atomic<int> lines{0};
  std::atomic<bool> wrongAnswer{false};
  std::thread game([&] {
    for (;;) {
      const int connection = ::accept(fake, nullptr, nullptr);
      if (connection < 0) return;
      char bytes[32] = {};
      if (::recv(connection, bytes, sizeof(bytes) - 1, 0) > 0) ++lines;
      if (wrongAnswer) SendBytes(connection, "OK 7\n");
      ::close(connection);
    }
  });
  const SendResult dropped = Tgwsend({"6"});
  const int tries = lines;
  wrongAnswer = true;
  const SendResult wrong = Tgwsend({"6"});
  ::shutdown(fake, SHUT_RDWR);
  game.join();
  ::close(fake);
  setenv("XDG_RUNTIME_DIR", saved.constData(), 1);

  EXPECT_EQ(dropped.status, 1);
  EXPECT_NE(dropped.errors.find("did not take command 6"), std::string::npos) << dropped.errors;
  EXPECT_GT(tries, 10);
  EXPECT_EQ(wrong.status, 1);
  EXPECT_NE(wrong.errors.find("not the game's"), std::string::npos) << wrong.errors;
}

TEST(ChannelLine, ParsesOnlyTheExactForm) {
  struct Case {
    std::string line;
    int id;
  };
  const std::vector<Case> cases = {
      {"WM_COMMAND 1", 1},  {"WM_COMMAND 9", 9},  {"WM_COMMAND 10", 10}, {"WM_COMMAND 29", 29},
      {"WM_COMMAND 0", 0},  {"WM_COMMAND 30", 0}, {"WM_COMMAND 99", 0},  {"WM_COMMAND 100", 0},
      {"WM_COMMAND 01", 0}, {"WM_COMMAND -1", 0}, {"WM_COMMAND", 0},     {"WM_COMMAND ", 0},
      {"WM_COMMANDX 1", 0}, {"WM_COMMAND 1 ", 0}, {"XWM_COMMAND 1", 0},  {"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(channel::ParseLine(c.line), c.id) << '"' << c.line << '"';
  }
  for (int id = channel::kFirstCommand; id <= channel::kLastCommand; ++id) {
    const std::string line = channel::Line(id);
    ASSERT_EQ(line.back(), '\n');
    EXPECT_LE(line.size(), channel::kMaxLine);
    EXPECT_EQ(channel::ParseLine(std::string_view(line).substr(0, line.size() - 1)), id);
  }
}

// ---- Where the channel listens, each case in a fresh program --------------

// Listens on path as another live game would.
int ListenAt(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 4) != 0)
    return -1;
  return fd;
}

bool Arrives(int id) {
  return PumpUntil([id] { return !received.empty() && received.back().wParam == id; });
}

std::string StaleSocketIsTakenOverAndRemovedAtTheEnd() {
  QTemporaryDir folder;
  setenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit().constData(), 1);  // before the name is taken
  const std::string path = channel::Path(::getuid());
  const int stale = ListenAt(path);
  ::close(stale);  // the game that made it ended without removing it
  HWND window = OpenTestWindow(folder);
  std::string why = Check(window != nullptr, "no window");
  struct stat info;
  why += Check(::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && (info.st_mode & 077) == 0,
               "the channel does not listen at the user's name");
  why += Check(Tgwsend({"6"}).status == 0 && Arrives(6), "command 6 did not arrive");
  // A command that comes after the window was destroyed, while its widgets
  // still wait for deletion, goes nowhere and ends the channel.
  DestroyWindow(window);
  const SendResult late = Tgwsend({"6"});
  why += Check(late.status == 0, "the channel was gone before its window's widgets: " + late.errors);
  why += Check(PumpUntil([&] { return ::lstat(path.c_str(), &info) != 0; }),
               "the socket is still there after the window went");
  why += Check(std::count_if(received.begin(), received.end(),
                             [](const Command& c) { return c.message == WM_COMMAND; }) == 1,
               "a command reached a destroyed window");
  const SendResult after = Tgwsend({"6"});
  why += Check(after.status == 1 && after.errors.find("no game") != std::string::npos,
               "tgwsend did not notice the game is gone: " + after.errors);
  return why;
}

std::string ASecondCopyListensUnderItsProcessId() {
  QTemporaryDir folder;
  setenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit().constData(), 1);  // before the name is taken
  const std::string first = channel::Path(::getuid());
  const int otherGame = ListenAt(first);
  std::string why = Check(otherGame >= 0, "no first game");
  struct stat before, after;
  ::lstat(first.c_str(), &before);
  HWND window = OpenTestWindow(folder);
  ::lstat(first.c_str(), &after);
  why += Check(before.st_ino == after.st_ino, "the first game's socket was replaced");
  const std::string own = channel::Path(::getuid(), ::getpid());
  why += Check(own == first + "-" + std::to_string(::getpid()), "unexpected name " + own);
  why += Check(::access(own.c_str(), F_OK) == 0, "nothing listens at " + own);
  const SendResult toThisCopy = Tgwsend({"-p", QString::number(::getpid()), "9"});
  why += Check(toThisCopy.status == 0 && Arrives(9),
               "command 9 did not reach the second copy " + toThisCopy.errors);
  // Without -p the first game is addressed; it answers as a game does. It
  // also sees the empty connection by which the second copy found it alive.
  QProcess toFirst;
  toFirst.start(TGWSEND, {"6"});
  std::string line;
  for (int i = 0; i < 2 && line.empty(); ++i) {
    const int connection = ::accept(otherGame, nullptr, nullptr);
    char bytes[32] = {};
    if (connection >= 0 && ::recv(connection, bytes, sizeof(bytes) - 1, 0) > 0) line = bytes;
    if (!line.empty()) SendBytes(connection, channel::Answer(6));
    ::close(connection);
  }
  why += Check(line == "WM_COMMAND 6\n", "the first game did not get the line");
  why += Check(toFirst.waitForFinished(10000) && toFirst.exitCode() == 0, "tgwsend 6 failed");
  PumpUntil([] { return false; }, 50);
  why += Check(received.size() == 1, "the second copy got a command meant for the first");
  // Its widgets go at the next turn of the message loop, and the channel
  // with them.
  DestroyWindow(window);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  why += Check(::access(first.c_str(), F_OK) == 0, "the second copy removed the first one's socket");
  why += Check(::access(own.c_str(), F_OK) != 0, "the second copy left its socket behind");
  return why;
}

std::string SomethingElseAtTheNameIsLeftAlone() {
  QTemporaryDir folder;
  setenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit().constData(), 1);  // before the name is taken
  const std::string first = channel::Path(::getuid());
  FILE* file = std::fopen(first.c_str(), "w");
  std::fputs("not a socket", file);
  std::fclose(file);
  HWND window = OpenTestWindow(folder);
  struct stat info;
  std::string why =
      Check(::lstat(first.c_str(), &info) == 0 && S_ISREG(info.st_mode), "the file was removed");
  const SendResult run = Tgwsend({"-p", QString::number(::getpid()), "3"});
  why += Check(run.status == 0 && Arrives(3), "command 3 did not arrive " + run.errors);
  const SendResult blocked = Tgwsend({"3"});
  why += Check(blocked.status == 1 && blocked.errors.find("not a game") != std::string::npos,
               "tgwsend used the file: " + blocked.errors);
  DestroyWindow(window);
  PumpMessages();
  return why;
}

// Without a runtime folder the channel lives in a folder of the user's own
// in /tmp. Another user who took its name first (here a folder of theirs,
// then a link to one of ours) is passed over, and tgwsend finds the game in
// the next name all the same. Runs with a /tmp of its own.
std::string ANameTakenInTmpIsPassedOver() {
  // The build may lie under /tmp, which the test's own /tmp hides: tgwsend
  // runs from a copy made in the new /tmp.
  QFile built(TGWSEND);
  const QByteArray program = built.open(QIODevice::ReadOnly) ? built.readAll() : QByteArray();
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tgwtmp", "/tmp", "tmpfs", 0, "mode=1777") != 0) {
    return std::string("no /tmp of its own: ") + std::strerror(errno);
  }
  QFile copy("/tmp/tgwsend");
  std::string why =
      Check(!program.isEmpty() && copy.open(QIODevice::WriteOnly) && copy.write(program) == program.size() &&
                copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
            "no copy of tgwsend");
  copy.close();
  const std::string first = "/tmp/tanglewisp-" + std::to_string(::getuid());
  why += Check(::mkdir(first.c_str(), 0777) == 0 && ::chown(first.c_str(), 65534, 65534) == 0 &&
                   ::chmod(first.c_str(), 0777) == 0,
               "no folder of another user");
  why += Check(::mkdir("/tmp/ours", 0700) == 0 && ::symlink("/tmp/ours", (first + ".1").c_str()) == 0,
               "no link");
  QTemporaryDir folder;
  HWND window = OpenTestWindow(folder, false);
  const std::string own = first + ".2";
  struct stat info;
  why += Check(::lstat(own.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
                   (info.st_mode & 0777) == 0700,
               "no folder of the user's own with mode 0700 at " + own);
  why += Check(channel::Path(::getuid()) == own + "/tanglewisp-" + std::to_string(::getuid()),
               "the channel is at " + channel::Path(::getuid()));
  why += Check(::lstat(channel::Path(::getuid()).c_str(), &info) == 0 && S_ISSOCK(info.st_mode),
               "nothing listens in the own folder");
  const SendResult sent = Tgwsend({"6"}, copy.fileName());
  why += Check(sent.status == 0 && Arrives(6), "tgwsend did not reach the game: " + sent.errors);
  why += Check(std::filesystem::is_empty(first) && std::filesystem::is_empty("/tmp/ours"),
               "something was made in a folder that is not the channel's");
  DestroyWindow(window);
  PumpMessages();
  return why;
}

// Whether this process may have a mount namespace of its own (a container
// may forbid it even to root).
bool CanHaveOwnTmp() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(::unshare(CLONE_NEWNS) == 0 ? 0 : 1);
  int status = -1;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ChannelNameDeathTest, ANameTakenInTmpIsPassedOver) {
  if (::getuid() != 0 || !CanHaveOwnTmp())
    GTEST_SKIP() << "needs root to act as another user and for a /tmp of its own";
  IN_FRESH_PROGRAM(ANameTakenInTmpIsPassedOver);
}

TEST(ChannelNameDeathTest, AStaleSocketIsTakenOverAndTheChannelEndsWithItsWindow) {
  IN_FRESH_PROGRAM(StaleSocketIsTakenOverAndRemovedAtTheEnd);
}

TEST(ChannelNameDeathTest, ASecondCopyListensUnderItsProcessId) {
  IN_FRESH_PROGRAM(ASecondCopyListensUnderItsProcessId);
}

TEST(ChannelNameDeathTest, SomethingElseAtTheNameIsLeftAlone) {
  IN_FRESH_PROGRAM(SomethingElseAtTheNameIsLeftAlone);
}

}  // namespace
