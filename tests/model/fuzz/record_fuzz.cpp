// SPDX-License-Identifier: MIT
// libFuzzer target: any bytes as the pieces and the silhouette of the real
// game window (offscreen), the silhouette read from a play file as the game
// reads every puzzle, then as gestures and steps through that file: presses,
// drags, flips, turns, Solve, Initial, Border and Group Move, Next and Prev,
// with the paints they ask for. So every record goes through what play
// does with it: the solved check after each command and release, the status
// line, the progress key. The game and the layer are built with
// AddressSanitizer and UndefinedBehaviorSanitizer, so any reach beyond a
// record's slots, any overflow and any leak of the painting is caught; a
// run that does not end is caught by libFuzzer's -timeout.
//
// Input: two ShapeSets, each a count byte and for each of its eight slots a
// count byte and five vertices; a vertex is a mode byte and then either two
// 16-bit pixels (mode below 0x80; the low two bits divide them, for
// fractions) or two raw doubles (any bit pattern: NaN, infinities, far
// values). The play file holds the silhouette, then the pieces as a second
// record, then a short record of the silhouette's first bytes. Every byte
// after them is one step of five bytes: its kind, x and y. Missing bytes
// read as zero.
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/winmain.h"
#include "model/board.h"
#include "platform/internal.h"
#include "platform/testing.h"
#include "resources/commandids.h"
#include "tests/support/gestures.h"
#include "tests/support/headless.h"

namespace {

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  void Take(void* out, std::size_t count) {
    auto* bytes = static_cast<std::uint8_t*>(out);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = at_ < size_ ? data_[at_++] : 0;
  }
  template <typename T>
  T Next() {
    T value;
    Take(&value, sizeof value);
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

void ReadVertex(Reader& in, GeoPoint& point) {
  const auto mode = in.Next<std::uint8_t>();
  if (mode & 0x80) {
    point.x = in.Next<double>();
    point.y = in.Next<double>();
    return;
  }
  const double divisor = 1 + (mode & 3);
  point.x = in.Next<std::int16_t>() / divisor;
  point.y = in.Next<std::int16_t>() / divisor;
}

void ReadSet(Reader& in, ShapeSet& set) {
  std::memset(&set, 0, sizeof set);
  set.count = in.Next<std::int8_t>();
  for (Shape& shape : set.shapes) {
    shape.count = in.Next<std::int8_t>();
    for (GeoPoint& point : shape.vertices) ReadVertex(in, point);
  }
}

HINSTANCE__ fuzzInstance;
std::string playFile;  // in the game's folder

constexpr std::size_t kShortRecord = 1000;

void WritePlayFile(const ShapeSet& puzzle, const ShapeSet& pieces) {
  std::FILE* file = std::fopen(playFile.c_str(), "wb");
  if (!file) return;
  std::fwrite(&puzzle, 1, kRecordSize, file);
  std::fwrite(&pieces, 1, kRecordSize, file);
  std::fwrite(&puzzle, 1, kShortRecord, file);
  std::fclose(file);
}

void Command(WPARAM id) {
  SendMessage(mainWindow, WM_COMMAND, id, 0);
}

// A step of the gestures, or one more kind: Next or Prev in the play file.
void RunStep(const gestures::Step& step) {
  if (step.kind % (gestures::kKinds + 1) != gestures::kKinds) {
    gestures::Run(step);
  } else {
    Command(step.x & 1 ? IDM_PREV : IDM_NEXT);
  }
}

}  // namespace

// The font library keeps what it loads on first use for the whole process;
// it is not the game's, and each input must not be blamed for it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QTemporaryDir runtime;
  PrepareHeadless(runtime);
  // Kept to the end of the process: the toolkit's own teardown at exit
  // comes after the statics it needs.
  static QApplication* app = new QApplication(*argc, *argv);
  (void)app;
  // The game starts in a folder of its own, without the default puzzle set:
  // no silhouette, and a box saying so, which is answered. The fuzzer's
  // own paths are then taken from where it was started.
  static QTemporaryDir folder;
  playFile = folder.filePath("fuzz.gdb").toStdString();
  char started[4096];
  if (!getcwd(started, sizeof started) || chdir(folder.path().toLocal8Bit().constData()) != 0) return 1;
  platform::testing::SetMessageBoxAnswer(
      [](HWND, const std::string&, const std::string&, UINT) { return IDOK; });
  platform::testing::SetDialogHook([](HWND dialog) { SendMessage(dialog, WM_COMMAND, 0, 0); });
  appInstance = &fuzzInstance;
  OpenLog();
  RegisterMainClass(appInstance);
  mainWindow = CreateMainWindow(appInstance);
  if (!mainWindow || chdir(started) != 0) return 1;
  ShowWindow(mainWindow, SW_SHOWNORMAL);
  UpdateWindow(mainWindow);
  platform::testing::PumpMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  ShapeSet pieces, puzzle;
  ReadSet(in, pieces);
  ReadSet(in, puzzle);
  WritePlayFile(puzzle, pieces);
  // Opened as the game opens a play file: the first record becomes the
  // silhouette, checked against the pieces and told on the status line.
  board.pieces = pieces;
  std::snprintf(board.fileName, sizeof board.fileName, "%s", playFile.c_str());
  Command(IDM_OPENPLAY);
  platform::testing::PumpMessages();
  while (!in.Done()) {
    gestures::Step step;
    step.kind = in.Next<std::uint8_t>();
    step.x = in.Next<std::int16_t>();
    step.y = in.Next<std::int16_t>();
    RunStep(step);
  }
  gestures::Finish();
  return 0;
}
