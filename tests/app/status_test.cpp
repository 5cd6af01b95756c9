// SPDX-License-Identifier: MIT
// The status line and the solved check on the whole game, through its window
// procedure and real files: what the line says in each mode, every shipped
// puzzle solved by its own silhouette's Shapes on a release, the snap that
// leaves no magenta, progress kept across a restart, and the live check of
// the editor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/solving.h"
#include "app/status.h"
#include "model/layout.h"
#include "model/progress.h"
#include "model/puzzlename.h"
#include "tests/model/files.h"
#include "tests/support/puzzles.h"

namespace {

using namespace puzzle_test;

constexpr std::uint32_t kMagenta = 0xFFFF00FF;

std::vector<ShapeSet> ReadSet(const std::filesystem::path& path) {
  const file_test::Bytes bytes = game_test::ReadFileBytes(path.string());
  std::vector<ShapeSet> records;
  for (std::size_t r = 0; r + kRecordSize <= bytes.size(); r += kRecordSize)
    records.push_back(file_test::RecordOf(bytes, r / kRecordSize));
  return records;
}

// The starting layout moved right into the area a puzzle may use: a good
// puzzle in itself.
ShapeSet LayoutPuzzle() {
  ShapeSet set{};
  PlaceInitialLayout(&set);
  for (int k = 0; k < 7; ++k) Move(set.shapes[k], 200, 0);
  return set;
}

class Status : public game_test::GameTest {
 protected:
  std::string Line() const {
    char text[512];
    GetWindowText(statusLine, text, sizeof text);
    return text;
  }

  // The pieces as the player left them, then the button let go.
  void PutDown(const ShapeSet& pieces) {
    board.pieces = pieces;
    SendMessage(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(600, 400));
  }

  // The game closed and started again in the same folder.
  void Restart() {
    DestroyWindow(mainWindow);
    for (std::FILE** file : {&board.playFile, &board.editFile, &board.mergeFile}) {
      if (*file) std::fclose(*file);
      *file = nullptr;
    }
    if (logFile) std::fclose(logFile);
    logFile = nullptr;
    board = BoardState{};
    StartGame();  // the class stays registered, as for a second copy of the program
  }
};

TEST_F(Status, SaysWhereThePlayerIsInEachMode) {
  std::vector<ShapeSet> records = ReadSet(TGW_SOURCE_DIR "/data/tgwsets.gdb");
  ASSERT_GE(records.size(), 3u);
  records.resize(3);
  ShapeSet unnamed = records[2];
  unnamed.shapes[7] = Shape{};
  records[2] = unnamed;
  game_test::WriteRecords("tgwsets.gdb", records);
  StartGame();
  char name[kMaxPuzzleName + 1];
  ASSERT_EQ(PuzzleName(records[0], name, sizeof name), 1);
  EXPECT_EQ(Line(), std::string("Puzzle 1 of 3 - ") + name);
  Command(4);
  Command(4);
  EXPECT_EQ(Line(), "Puzzle 3 of 3");
  // Past the end the last puzzle stays, and so does its line.
  Command(4);
  EXPECT_EQ(Line(), "Puzzle 3 of 3");
  Command(3);
  EXPECT_EQ(Line(), "No puzzle set is open.");

  game_test::WriteRecords("edit.gdb", {LayoutPuzzle(), records[0]});
  platform::testing::AnswerFileDialogWith({(file_test::Dir() / "edit.gdb").string()});
  Command(7);
  EXPECT_EQ(Line(), "Editing edit.gdb, record 1 of 2: the pieces make a good puzzle.");
  Command(10);
  EXPECT_EQ(Line(),
            std::string("Editing edit.gdb, record 2 of 2 \"") + name + "\": the pieces make a good puzzle.");
}

TEST_F(Status, SaysWhenARecordCannotBeAPuzzle) {
  ShapeSet tooMany = game_test::MarkerRecord(300, 200);
  tooMany.count = 9;
  ShapeSet notFinite = game_test::MarkerRecord(300, 200);
  notFinite.shapes[0].vertices[1].y = std::numeric_limits<double>::quiet_NaN();
  game_test::WriteRecords("tgwsets.gdb", {tooMany, notFinite, game_test::MarkerRecord(300, 200)});
  {
    std::ofstream out("tgwsets.gdb", std::ios::binary | std::ios::app);
    out << std::string(100, '\0');
  }
  StartGame();
  EXPECT_EQ(Line(), "Puzzle 1 of 4 cannot be a puzzle: its count of Shapes is outside 0 to 8.");
  Command(4);
  EXPECT_EQ(Line(), "Puzzle 2 of 4 cannot be a puzzle: a coordinate is not a finite number.");
  Command(4);
  EXPECT_EQ(Line(), "Puzzle 3 of 4");
  Command(4);
  EXPECT_EQ(Line(), "Puzzle 4 of 4 cannot be a puzzle: it is a short record.");
  Command(3);

  std::filesystem::remove("tgwsets.gdb");
  Command(2);
  EXPECT_EQ(Line(), "No puzzle set is open: tgwsets.gdb could not be opened.");
}

TEST_F(Status, EveryShippedPuzzleIsSolvedByItsOwnShapesOnARelease) {
  std::mt19937 random(7);
  const std::vector<std::filesystem::path> sets = ShippedSets();
  ASSERT_FALSE(sets.empty());
  for (const std::filesystem::path& set : sets) {
    std::filesystem::copy_file(set, "tgwsets.gdb", std::filesystem::copy_options::overwrite_existing);
    if (mainWindow) Restart();
    if (!mainWindow) StartGame();
    const std::vector<ShapeSet> records = ReadSet(set);
    for (std::size_t r = 0; r < records.size(); ++r) {
      SCOPED_TRACE(set.filename().string() + " record " + std::to_string(r));
      const ShapeSet& puzzle = records[r];
      const int k = static_cast<int>(r % 7);
      ShapeSet off = puzzle;
      Move(off.shapes[k], 6, 0);
      PutDown(off);
      EXPECT_FALSE(PuzzleSolvedNow());
      ShapeSet turned = puzzle;
      Turn(turned.shapes[k], 5 * kDegree);
      PutDown(turned);
      EXPECT_FALSE(PuzzleSolvedNow());
      PutDown(puzzle);
      EXPECT_TRUE(PuzzleSolvedNow());
      EXPECT_NE(Line().find(" - solved!"), std::string::npos) << Line();
      PutDown(WithinTolerance(puzzle, random));
      EXPECT_TRUE(PuzzleSolvedNow());
      Command(4);
    }
  }
}

TEST_F(Status, AnotherArrangementOfTheSameOutlineIsSolved) {
  // The rectangle of the starting layout, turned half way round about its
  // middle: the same outline, the pieces in other places.
  const ShapeSet puzzle = LayoutPuzzle();
  game_test::WriteRecords("tgwsets.gdb", {puzzle});
  StartGame();
  ShapeSet pieces = puzzle;
  for (int k = 0; k < 7; ++k) {
    for (int j = 0; j < pieces.shapes[k].count; ++j) {
      pieces.shapes[k].vertices[j].x = 520 - pieces.shapes[k].vertices[j].x;
      pieces.shapes[k].vertices[j].y = 420 - pieces.shapes[k].vertices[j].y;
    }
  }
  PutDown(pieces);
  EXPECT_TRUE(PuzzleSolvedNow());
}

TEST_F(Status, TheSnapLeavesNoMagentaOnTheBoard) {
  const std::vector<ShapeSet> records = ReadSet(TGW_SOURCE_DIR "/data/tgwsets.gdb");
  game_test::WriteRecords("tgwsets.gdb", records);
  StartGame();
  std::mt19937 random(3);
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE("record " + std::to_string(r));
    PutDown(WithinTolerance(records[r], random));
    ASSERT_TRUE(PuzzleSolvedNow());
    const platform::testing::Image image = Capture();
    int magenta = 0;
    for (std::uint32_t pixel : image.pixels) magenta += pixel == kMagenta;
    EXPECT_EQ(magenta, 0);
    Command(4);
  }
}

TEST_F(Status, ProgressIsKeptAcrossARestart) {
  const std::vector<ShapeSet> records = ReadSet(TGW_SOURCE_DIR "/data/tgwsets.gdb");
  game_test::WriteRecords("tgwsets.gdb", {records[0], records[1]});
  StartGame();
  PutDown(records[0]);
  ASSERT_TRUE(PuzzleSolvedNow());
  Command(22);
  EXPECT_NE(Line().find(" - solved before"), std::string::npos) << Line();
  // Known by its Shapes, whatever file it comes in and wherever.
  game_test::WriteRecords("tgwsets.gdb", {records[1], records[0]});
  Restart();
  EXPECT_EQ(Line().find("solved"), std::string::npos) << Line();
  Command(4);
  EXPECT_NE(Line().find(" - solved before"), std::string::npos) << Line();
  EXPECT_FALSE(std::filesystem::exists(kProgressTemporary));

  // Lines that are not keys are skipped, the keys kept.
  {
    std::ofstream out(kProgressFile, std::ios::app);
    out << "garbage\n\x01\x02\n";
  }
  Restart();
  Command(4);
  EXPECT_NE(Line().find(" - solved before"), std::string::npos) << Line();
}

TEST_F(Status, AFolderThatCannotBeWrittenIsToldOncePerRun) {
  const std::vector<ShapeSet> records = ReadSet(TGW_SOURCE_DIR "/data/tgwsets.gdb");
  game_test::WriteRecords("tgwsets.gdb", {records[0], records[1], records[2]});
  // A folder in the way of the temporary file stops even a privileged user.
  std::filesystem::create_directory(kProgressTemporary);
  StartGame();
  boxes.clear();
  for (int r = 0; r < 3; ++r) {
    PutDown(records[r]);
    EXPECT_TRUE(PuzzleSolvedNow());
    Command(4);
  }
  std::size_t told = 0;
  for (const game_test::ShownBox& box : boxes) {
    if (box.text.find("cannot be remembered") == std::string::npos) continue;
    ++told;
    EXPECT_EQ(box.caption, "Message");
  }
  EXPECT_EQ(told, 1u);
  // Play went on: the puzzles solved are known for this run.
  Command(5);
  EXPECT_NE(Line().find("solved"), std::string::npos) << Line();
}

TEST_F(Status, TheEditorChecksThePiecesAsTheyStand) {
  ShapeSet overlap = LayoutPuzzle();
  Move(overlap.shapes[5], -25, 0);
  ShapeSet gap = LayoutPuzzle();
  Move(gap.shapes[0], 0, -30);
  ShapeSet wrong = LayoutPuzzle();
  wrong.shapes[2].vertices[2].x += 20;
  game_test::WriteRecords("edit.gdb",
                          {overlap, gap, wrong, game_test::MarkerRecord(300, 200), LayoutPuzzle()});
  StartGame();
  platform::testing::AnswerFileDialogWith({(file_test::Dir() / "edit.gdb").string()});
  Command(7);
  EXPECT_EQ(Line(), "Editing edit.gdb, record 1 of 5: pieces 2 and 5 overlap.");
  Command(10);
  EXPECT_EQ(
      Line(),
      "Editing edit.gdb, record 2 of 5: piece 0 (large triangle) does not touch the rest of the figure.");
  Command(10);
  EXPECT_EQ(Line(), "Editing edit.gdb, record 3 of 5: piece 2 is not the medium triangle.");
  Command(10);
  EXPECT_EQ(Line(), "Editing edit.gdb, record 4 of 5: 1 Shapes where a puzzle has 7 pieces.");
  Command(10);
  EXPECT_EQ(Line(), "Editing edit.gdb, record 5 of 5: the pieces make a good puzzle.");
  // After a gesture: the square dragged onto its neighbour.
  file_test::Drag(285, 285, 260, 285);
  EXPECT_EQ(Line(), "Editing edit.gdb, record 5 of 5: pieces 2 and 5 overlap.");
}

}  // namespace
