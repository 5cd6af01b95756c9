// SPDX-License-Identifier: MIT
// Hostile input on the whole game, through its window procedure and real
// files: records with far-off coordinates, special files in place of puzzle
// sets, a file another editor holds, a huge progress file. Each must end,
// be told, and change nothing else.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/status.h"
#include "model/layout.h"
#include "model/progress.h"
#include "model/setfile.h"
#include "tests/model/files.h"

namespace {

using file_test::Bytes;
using file_test::Dir;

// A silhouette of one zero-width Shape reaching from y0 to y1 across the
// starting layout: nothing to see, and rows without end for a check that
// follows its coordinates.
ShapeSet FarOff(double y0, double y1) {
  ShapeSet set{};
  set.count = 1;
  set.shapes[0].count = 3;
  const double xy[3][2] = {{300, y0}, {300, y1}, {300, 240}};
  for (int j = 0; j < 3; ++j) {
    set.shapes[0].vertices[j].x = xy[j][0];
    set.shapes[0].vertices[j].y = xy[j][1];
  }
  return set;
}

struct FarOffCase {
  const char* name;
  double y0;
  double y1;
};

const FarOffCase farOffCases[] = {
    {"AcrossAllDoubles", -1e300, 1e300},
    {"TenMillionRows", -1e7, 1e7},
    {"SliverOf100000Rows", 480 - 1e5, 480},
};

class FarOffRecord : public game_test::GameTest, public ::testing::WithParamInterface<FarOffCase> {
 protected:
  std::string Line() const {
    char text[512];
    GetWindowText(statusLine, text, sizeof text);
    return text;
  }
  // A press and release on piece 0 of the starting layout: the check runs.
  void Release() {
    SendMessage(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 140));
    SendMessage(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(40, 140));
    Paint();
  }
};

constexpr char kTooFar[] = " cannot be a puzzle: it does not fit on the board.";

// First in the file, and later, after a puzzle that is one: the window
// shows, a release and Next and Prev end, and the line tells the record.
TEST_P(FarOffRecord, IsToldAndNeverHoldsTheGame) {
  const ShapeSet far = FarOff(GetParam().y0, GetParam().y1);
  const ShapeSet marker = game_test::MarkerRecord(300, 200);
  game_test::WriteRecords("tgwsets.gdb", {far, marker, far});
  StartGame();
  boxes.clear();  // the logo's bitmaps are not here
  EXPECT_EQ(Line(), std::string("Puzzle 1 of 3") + kTooFar);
  Release();
  EXPECT_EQ(Line(), std::string("Puzzle 1 of 3") + kTooFar);
  Command(4);
  EXPECT_EQ(Line(), "Puzzle 2 of 3");
  Release();
  Command(4);
  EXPECT_EQ(Line(), std::string("Puzzle 3 of 3") + kTooFar);
  Release();
  Command(5);
  EXPECT_EQ(Line(), "Puzzle 2 of 3");
  Command(4);
  Command(22);  // Initial
  EXPECT_EQ(Line(), std::string("Puzzle 3 of 3") + kTooFar);
  EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Records, FarOffRecord, ::testing::ValuesIn(farOffCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Special files ---------------------------------------------------------

struct SpecialFile {
  const char* name;
  const char* reason;  // "" for the error's own text, ELOOP's
};

const SpecialFile specialFiles[] = {
    {"fifo", "it is a FIFO, not a regular file"},
    {"device", "it is a device, not a regular file"},
    {"folder", "it is a folder, not a regular file"},
    {"socket", "it is a socket, not a regular file"},
    {"loop", ""},
};

class Special : public game_test::GameTest, public ::testing::WithParamInterface<SpecialFile> {
 protected:
  void TearDown() override {
    if (listener >= 0) ::close(listener);
    game_test::GameTest::TearDown();
  }

  // Makes the special file called name in the working folder.
  void Make(const std::string& name) {
    const std::string kind = GetParam().name;
    if (kind == "fifo") {
      ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
    } else if (kind == "device") {
      std::filesystem::create_symlink("/dev/zero", name);
    } else if (kind == "folder") {
      std::filesystem::create_directory(name);
    } else if (kind == "socket") {
      listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name.c_str());
      ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    } else {
      std::filesystem::create_symlink(name, name);
    }
  }

  std::string Reason() const { return GetParam().reason[0] ? GetParam().reason : std::strerror(ELOOP); }

  int listener = -1;
};

// Editing and appending are given their names by the open-file dialog,
// which takes no folder and no name that leads nowhere.
class Named : public Special {};

TEST_P(Special, ForPlayIsToldAndShowsNoPuzzle) {
  Make("tgwsets.gdb");
  StartGame();
  EXPECT_EQ(board.playFile, nullptr);
  ASSERT_GE(boxes.size(), 2u);  // and the logo's missing bitmap
  EXPECT_EQ(boxes[0].text, "The puzzle set file tgwsets.gdb cannot be played (" + Reason() + ").");
  EXPECT_EQ(boxes[0].caption, "Message");
  EXPECT_EQ(boxes[0].type, MB_ICONEXCLAMATION | MB_OK);
  EXPECT_EQ(boxes[1].text, "No More Game available");
  char text[512];
  GetWindowText(statusLine, text, sizeof text);
  EXPECT_EQ(std::string(text), "No puzzle set is open: tgwsets.gdb could not be opened (" + Reason() + ").");
}

TEST_P(Named, ForEditingIsToldAndNothingIsWritten) {
  StartGame();
  Make("special.gdb");
  boxes.clear();
  const ShapeSet pieces = board.pieces;
  platform::testing::AnswerFileDialogWith({"special.gdb"});
  Command(7);
  EXPECT_EQ(board.editFile, nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The puzzle set file " + (Dir() / "special.gdb").string() +
                               " could not be opened for editing (" + Reason() + ").");
  EXPECT_TRUE(file_test::SameBytes(board.pieces, pieces));
}

TEST_P(Named, AsTheSourceOfAnAppendIsToldAndNothingIsAppended) {
  StartGame();
  Make("special.gdb");
  platform::testing::AnswerFileDialogWith({"edit.gdb", "yes", "special.gdb"});
  Command(6);
  Command(9);
  const Bytes before = game_test::ReadFileBytes("edit.gdb");
  ASSERT_EQ(before.size(), kRecordSize);
  boxes.clear();
  Command(24);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The file to append, " + (Dir() / "special.gdb").string() +
                               ", could not be opened (" + Reason() + "): nothing was appended.");
  EXPECT_EQ(game_test::ReadFileBytes("edit.gdb"), before);
  EXPECT_EQ(board.mergeFile, nullptr);
}

// The open-file dialog itself takes no folder and no name that leads
// nowhere: editing and appending are given the others.
INSTANTIATE_TEST_SUITE_P(Files, Special, ::testing::ValuesIn(specialFiles),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Files, Named, ::testing::Values(specialFiles[0], specialFiles[1], specialFiles[3]),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- One editor a file -----------------------------------------------------

class Editors : public game_test::GameTest {};

// Another game holds the file for editing (its lock, taken here as it takes
// it): this one is told, writes nothing, and may still play the file.
TEST_F(Editors, AFileEditedElsewhereIsToldAndKeptWhole) {
  game_test::WriteRecords("tgwsets.gdb", {game_test::MarkerRecord(300, 200)});
  game_test::WriteRecords("edit.gdb", {file_test::SpareRecord(1), file_test::SpareRecord(2)});
  const Bytes written = game_test::ReadFileBytes("edit.gdb");
  std::FILE* other = OpenSetFile("edit.gdb", kOpenEdit);
  ASSERT_NE(other, nullptr);
  StartGame();
  boxes.clear();
  platform::testing::AnswerFileDialogWith({"edit.gdb"});
  Command(7);
  EXPECT_EQ(board.editFile, nullptr);
  ASSERT_GE(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The puzzle set file " + (Dir() / "edit.gdb").string() +
                               " could not be opened for editing (it is being edited elsewhere).");
  Command(9);
  Command(12);
  EXPECT_EQ(game_test::ReadFileBytes("edit.gdb"), written);
  Command(8);
  std::strcpy(board.fileName, "edit.gdb");
  Command(2);
  ASSERT_NE(board.playFile, nullptr);
  EXPECT_TRUE(file_test::SameBytes(board.puzzle, file_test::SpareRecord(1)));
  std::fclose(other);
}

// While this game edits a file, the same file under another name (a link)
// cannot be opened for editing, by this game or another; for reading it can.
TEST_F(Editors, TheLockHoldsUnderEveryNameWhileTheFileIsOpen) {
  game_test::WriteRecords("edit.gdb", {file_test::SpareRecord(1)});
  std::filesystem::create_hard_link("edit.gdb", "hard.gdb");
  std::filesystem::create_symlink("edit.gdb", "soft.gdb");
  StartGame();
  platform::testing::AnswerFileDialogWith({"edit.gdb"});
  Command(7);
  ASSERT_NE(board.editFile, nullptr);
  for (const char* name : {"edit.gdb", "hard.gdb", "soft.gdb"}) {
    EXPECT_EQ(OpenSetFile(name, kOpenEdit), nullptr) << name;
    EXPECT_EQ(LastOpenFailure().why, kOpenEditedElsewhere) << name;
    EXPECT_EQ(OpenSetFile(name, kOpenNewEdit), nullptr) << name;
    std::FILE* reading = OpenSetFile(name, kOpenPlay);
    EXPECT_NE(reading, nullptr) << name;
    if (reading) std::fclose(reading);
  }
  Command(8);
  std::FILE* after = OpenSetFile("hard.gdb", kOpenEdit);
  EXPECT_NE(after, nullptr) << "the lock outlived the edit file";
  if (after) std::fclose(after);
}

// ---- The progress file -----------------------------------------------------

class Progress : public game_test::GameTest {};

// 300 MB (sparse) with a key at its start: the key is known, the rest is
// ignored, and the next solve writes the file again, whole and small.
TEST_F(Progress, AHugeProgressFileIsReadInPart) {
  const ShapeSet first = game_test::MarkerRecord(300, 200);
  ShapeSet second{};
  PlaceInitialLayout(&second);
  game_test::WriteRecords("tgwsets.gdb", {first, second});
  {
    std::ofstream out(kProgressFile, std::ios::binary);
    char key[32];
    std::snprintf(key, sizeof key, "%016llx\n", static_cast<unsigned long long>(PuzzleKey(first)));
    out << key;
  }
  std::filesystem::resize_file(kProgressFile, 300u << 20);
  StartGame();
  char text[512];
  GetWindowText(statusLine, text, sizeof text);
  EXPECT_NE(std::string(text).find(" - solved before"), std::string::npos) << text;
  Command(4);
  Command(22);  // the pieces' starting layout is the second puzzle
  GetWindowText(statusLine, text, sizeof text);
  EXPECT_NE(std::string(text).find(" - solved!"), std::string::npos) << text;
  EXPECT_LT(std::filesystem::file_size(kProgressFile), 200u);
  EXPECT_EQ(LoadProgress(), 2);
}

}  // namespace
