// SPDX-License-Identifier: MIT
// The editing commands without menu items, sent from another program: the
// tgwsend tool drives new edit file (6), write record (9) and close edit file
// (8) against the running game, which takes them as it takes the menu's.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/channel.h"
#include "tests/model/files.h"

namespace {

class Sender : public game_test::GameTest {
 protected:
  // A channel folder of this test alone, so that no other copy of the game
  // of this user (a test running beside this one) takes the commands.
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(runtime.isValid());
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    savedRuntime = saved ? saved : "";
    hadRuntime = saved != nullptr;
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
  }
  void TearDown() override {
    GameTest::TearDown();
    if (hadRuntime) {
      setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }

  // Runs tgwsend ID while the game goes on taking its messages; the exit
  // status, or -1 when it did not finish.
  int Send(int id) {
    QProcess process;
    process.start(TGWSEND, {QString::number(id)});
    if (!process.waitForStarted(10000)) return -1;
    QElapsedTimer clock;
    clock.start();
    // The game's own messages run meanwhile (they may be what reaps the
    // finished sender, so its state is the test, not waitForFinished).
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(5)) {
      Paint();
      if (clock.elapsed() > 10000) return -1;
    }
    errors = process.readAllStandardError().toStdString();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  // Runs the game's messages until done holds, for at most five seconds.
  bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
      Paint();
      if (done()) return true;
      if (clock.elapsed() > milliseconds) return false;
      QThread::msleep(2);
    }
  }

  static std::uintmax_t Size(const char* name) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(name, error);
    return error ? 0 : size;
  }

  std::string errors;
  QTemporaryDir runtime;
  std::string savedRuntime;
  bool hadRuntime = false;
};

TEST_F(Sender, DrivesNewEditFileWriteAndClose) {
  game_test::WriteRecords("tgwsets.gdb", {game_test::MarkerRecord(300, 200)});
  StartGame();
  const ShapeSet pieces = board.pieces;
  boxes.clear();

  // 6: the dialog asks for the name; the file is made and opened for editing.
  platform::testing::AnswerFileDialogWith({"sent.gdb", "yes"});
  ASSERT_EQ(Send(6), 0) << errors;
  ASSERT_TRUE(PumpUntil([] { return board.editFile != nullptr; }));
  EXPECT_EQ(board.fileMode, kFileEdit);
  EXPECT_TRUE(std::filesystem::exists("sent.gdb"));
  EXPECT_EQ(Size("sent.gdb"), 0u);
  EXPECT_FALSE(IsWindowEnabled(nextButton));

  // 9: the pieces are written as the first record, twice as the second.
  ASSERT_EQ(Send(9), 0) << errors;
  ASSERT_TRUE(PumpUntil([] { return Size("sent.gdb") == kRecordSize; }));
  ASSERT_EQ(Send(9), 0) << errors;
  ASSERT_TRUE(PumpUntil([] { return Size("sent.gdb") == 2 * kRecordSize; }));
  EXPECT_EQ(game_test::ReadFileBytes("sent.gdb"), file_test::Join({pieces, pieces}));

  // 8: the edit file is closed; a write after it is told, not lost unseen.
  ASSERT_EQ(Send(8), 0) << errors;
  ASSERT_TRUE(PumpUntil([] { return board.editFile == nullptr; }));
  EXPECT_TRUE(boxes.empty());
  ASSERT_EQ(Send(9), 0) << errors;
  ASSERT_TRUE(PumpUntil([this] { return !boxes.empty(); }));
  EXPECT_EQ(boxes[0].text, "No puzzle set file is open for editing: the pieces were not written.");
  EXPECT_EQ(Size("sent.gdb"), 2 * kRecordSize);
}

// Twenty senders that connect and say nothing, always twenty, and a flood
// of connections that come and go, for as long as the object lives.
class Pests {
 public:
  explicit Pests(std::string path) : path_(std::move(path)) {
    idle_ = std::thread([this] { KeepIdle(); });
    flood_ = std::thread([this] { Flood(); });
  }
  ~Pests() {
    stop_ = true;
    idle_.join();
    flood_.join();
  }
  int Connections() const { return connections_; }

 private:
  void KeepIdle() {
    std::vector<int> idle;
    while (!stop_) {
      for (int& fd : idle) {
        char byte;
        const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN)) {
          ::close(fd);
          fd = -1;
        }
      }
      std::erase(idle, -1);
      while (idle.size() < 20) {
        const int fd = platform::channel::Connect(path_);
        if (fd < 0) break;
        idle.push_back(fd);
        ++connections_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (int fd : idle) ::close(fd);
  }
  void Flood() {
    for (int n = 0; !stop_; ++n) {
      const int fd = platform::channel::Connect(path_);
      if (fd >= 0) {
        if (n % 2) ::send(fd, "WM_COMM", 7, MSG_NOSIGNAL);  // half a line, then gone
        ::close(fd);
        ++connections_;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  std::string path_;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread idle_, flood_;
};

// tgwsend says a command was taken only when it was: under idle senders and
// a flood, every write it reports arrives as one record, and no other.
TEST_F(Sender, EveryCommandItSaysWasTakenArrivesThroughIdleSendersAndAFlood) {
  game_test::WriteRecords("tgwsets.gdb", {game_test::MarkerRecord(300, 200)});
  StartGame();
  platform::testing::AnswerFileDialogWith({"flood.gdb", "yes"});
  ASSERT_EQ(Send(6), 0) << errors;
  ASSERT_TRUE(PumpUntil([] { return board.editFile != nullptr; }));

  constexpr int kWrites = 20;
  int taken = 0;
  {
    Pests pests(platform::channel::Path(::getuid()));
    for (int i = 0; i < kWrites; ++i) taken += Send(9) == 0;
    EXPECT_GT(pests.Connections(), 100);
  }
  PumpUntil([&] { return Size("flood.gdb") >= static_cast<std::uintmax_t>(taken) * kRecordSize; });
  PumpUntil([] { return false; }, 100);  // nothing more comes
  EXPECT_EQ(Size("flood.gdb"), static_cast<std::uintmax_t>(taken) * kRecordSize);
  EXPECT_GE(taken, kWrites / 2) << errors;
}

}  // namespace
