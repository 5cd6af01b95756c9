// SPDX-License-Identifier: MIT
#include "tests/support/game.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "app/mainwnd.h"
#include "app/winmain.h"
#include "model/board.h"
#include "platform/internal.h"

namespace game_test {

namespace {

// Only its address is used: StartGame passes it on as the instance handle that start-up needs.
HINSTANCE__ testInstance;

}  // namespace

// Records go out as raw memory, back to back, so the file is records.size() * sizeof(ShapeSet)
// bytes long. An older file of that name is replaced, and an empty list leaves an empty file.
void WriteRecords(const std::string& name, const std::vector<ShapeSet>& records) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  for (const ShapeSet& record : records) out.write(reinterpret_cast<const char*>(&record), sizeof record);
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<std::uint8_t> ReadFileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

ShapeSet MarkerRecord(int x, int y) {
  ShapeSet record{};
  record.count = 1;
  record.shapes[0].count = 3;
  // MarkerRecord(200, 150) gives (200, 150), (260, 150) and (200, 210); the rest of the record
  // stays zero.
  const double xy[3][2] = {{double(x), double(y)}, {x + 60.0, double(y)}, {double(x), y + 60.0}};
  for (int j = 0; j < 3; ++j) {
    record.shapes[0].vertices[j].x = xy[j][0];
    record.shapes[0].vertices[j].y = xy[j][1];
  }
  return record;
}

void GameTest::SetUp() {
  ASSERT_TRUE(folder.isValid());
  char here[4096];
  // Kept for TearDown to return to; if getcwd fails, "." makes that return a no-op.
  previousFolder = getcwd(here, sizeof here) ? here : ".";
  ASSERT_EQ(chdir(folder.path().toLocal8Bit().constData()), 0);
  platform::testing::ClearRecord();
  // This hook and the dialog hook capture this, so TearDown has to clear both before the fixture
  // is destroyed.
  platform::testing::SetMessageBoxAnswer(
      [this](HWND owner, const std::string& text, const std::string& caption, UINT type) {
        boxes.push_back({text, caption, type, dialogUp, owner});
        return IDOK;
      });
  platform::testing::SetDialogHook([this](HWND dialog) {
    dialogShown = true;
    // True only while the hook below runs, so a box shown from within onDialog is recorded with
    // duringDialog set.
    dialogUp = true;
    if (onDialog) {
      onDialog(dialog);
    } else {
      SendMessage(dialog, WM_COMMAND, 0, 0);  // Continue
    }
    dialogUp = false;
  });
}

// Needs SetUp's hooks in place first, since they answer the logo and the boxes shown during
// start-up.
void GameTest::StartGame() {
  appInstance = &testInstance;
  OpenLog();
  RegisterMainClass(appInstance);
  mainWindow = CreateMainWindow(appInstance);
  ASSERT_NE(mainWindow, nullptr);
  ShowWindow(mainWindow, SW_SHOWNORMAL);
  UpdateWindow(mainWindow);
  platform::testing::PumpMessages();
}

LRESULT GameTest::Command(WPARAM id, LPARAM lParam) {
  const LRESULT result = SendMessage(mainWindow, WM_COMMAND, id, lParam);
  return result;
}

void GameTest::Paint() {
  platform::testing::PumpMessages();
}

platform::testing::Image GameTest::Capture() {
  Paint();
  return platform::testing::CaptureClient(mainWindow);
}

void GameTest::TearDown() {
  // The window goes first, while the board and its files still exist for whatever its procedure
  // does on destruction.
  if (IsWindow(mainWindow)) DestroyWindow(mainWindow);
  // Closed before the board is reset below, which would otherwise lose the handles.
  for (std::FILE** file : {&board.playFile, &board.editFile, &board.mergeFile}) {
    if (*file) std::fclose(*file);
    *file = nullptr;
  }
  if (logFile) std::fclose(logFile);
  logFile = nullptr;
  board = BoardState{};
  mainWindow = nextButton = prevButton = nullptr;
  aboutDialogProc = logoDialogProc = nullptr;
  appInstance = nullptr;
  platform::testing::StopAnsweringFileDialog();
  platform::testing::SetMessageBoxAnswer(nullptr);
  platform::testing::SetDialogHook(nullptr);
  platform::testing::ResetWindows();
  platform::testing::ClearRecord();
  // Leaves the temporary folder before the folder member's destructor removes it.
  ASSERT_EQ(chdir(previousFolder.c_str()), 0);
}

}  // namespace game_test
