// SPDX-License-Identifier: MIT
// Play mode: the default puzzle set opened at start-up, Next and Prev
// through its records to both ends, the silhouette on screen, and opening
// and closing play files by command.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/model/files.h"

namespace {

using file_test::BytesOf;
using file_test::SameBytes;
using game_test::MarkerRecord;
using platform::testing::CallKind;
using platform::testing::RecordOf;

constexpr std::uint32_t kMagenta = 0xFFFF00FF;
constexpr std::uint32_t kBlue = 0xFF0000FF;

int Count(const platform::testing::Image& image, std::uint32_t colour) {
  int count = 0;
  for (std::uint32_t pixel : image.pixels) count += pixel == colour;
  return count;
}

// The three markers of the three-record file, side by side to the right of
// the pieces; a point well inside each tells which one is on screen.
const int kMarkerX[3] = {200, 300, 400};
constexpr int kMarkerY = 150;

class Play : public game_test::GameTest {
 protected:
  void StartWithThreeRecords() {
    records = {MarkerRecord(kMarkerX[0], kMarkerY), MarkerRecord(kMarkerX[1], kMarkerY),
               MarkerRecord(kMarkerX[2], kMarkerY)};
    game_test::WriteRecords("tgwsets.gdb", records);
    StartGame();
    Paint();
  }

  bool Enabled(HWND button) const { return IsWindowEnabled(button) != FALSE; }

  // The record shown as the silhouette, in the board and on screen.
  void ExpectShown(int index) {
    SCOPED_TRACE("record " + std::to_string(index));
    EXPECT_TRUE(SameBytes(board.puzzle, records[index]));
    const platform::testing::Image image = Capture();
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(image.At(kMarkerX[k] + 10, kMarkerY + 10) == kMagenta, k == index) << "marker " << k;
    }
  }

  int Beeps() const { return static_cast<int>(RecordOf(CallKind::Beep).size()); }

  void ExpectNoMoreGameBox(std::size_t index) {
    ASSERT_GT(boxes.size(), index);
    EXPECT_EQ(boxes[index].text, "No More Game available");
    EXPECT_EQ(boxes[index].caption, "Message");
    EXPECT_EQ(boxes[index].type, MB_ICONHAND | MB_OK);
    EXPECT_EQ(boxes[index].owner, mainWindow);
  }

  std::vector<ShapeSet> records;
};

TEST_F(Play, NextAndPrevWalkTheFileAndReportBothEnds) {
  StartWithThreeRecords();
  boxes.clear();  // start-up's own boxes (the logo bitmaps) are not the file's
  ExpectShown(0);
  EXPECT_FALSE(Enabled(prevButton));
  EXPECT_TRUE(Enabled(nextButton));

  platform::testing::ClearRecord();
  Command(4);
  ExpectShown(1);
  EXPECT_TRUE(Enabled(prevButton));
  Command(4);
  ExpectShown(2);
  EXPECT_EQ(Beeps(), 0);
  EXPECT_TRUE(boxes.empty());

  // Past the last record: a beep, the box, Next disabled, record 2 stays.
  Command(4);
  EXPECT_EQ(Beeps(), 1);
  ASSERT_EQ(boxes.size(), 1u);
  ExpectNoMoreGameBox(0);
  EXPECT_FALSE(Enabled(nextButton));
  ExpectShown(2);

  Command(5);
  ExpectShown(1);
  EXPECT_TRUE(Enabled(nextButton));
  Command(5);
  ExpectShown(0);
  EXPECT_EQ(boxes.size(), 1u);

  // Prev at record 0: rewound, a beep, the box, Prev disabled, record 0 stays.
  Command(5);
  EXPECT_EQ(Beeps(), 2);
  ASSERT_EQ(boxes.size(), 2u);
  ExpectNoMoreGameBox(1);
  EXPECT_FALSE(Enabled(prevButton));
  EXPECT_TRUE(Enabled(nextButton));
  ExpectShown(0);
  EXPECT_EQ(std::ftell(board.playFile), 0);

  // The next Next reads record 0 again.
  Command(4);
  ExpectShown(0);
  EXPECT_TRUE(Enabled(prevButton));
}

// The buttons send 13 and 14, which play mode takes as Next and Prev; the
// menu's Next still reads while the Next button is disabled.
TEST_F(Play, TheButtonsAreNextAndPrevAndTheMenuWorksPastTheEnd) {
  StartWithThreeRecords();
  boxes.clear();
  Command(13);
  ExpectShown(1);
  Command(14);
  ExpectShown(0);
  Command(13);
  Command(13);
  Command(13);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(Enabled(nextButton));
  Command(4);
  ASSERT_EQ(boxes.size(), 2u);
  ExpectNoMoreGameBox(1);
  ExpectShown(2);
}

TEST_F(Play, AOneRecordFileReportsBothEndsAndShowsItsRecordAgain) {
  records = {MarkerRecord(kMarkerX[1], kMarkerY)};
  game_test::WriteRecords("tgwsets.gdb", records);
  StartGame();
  boxes.clear();
  EXPECT_TRUE(SameBytes(board.puzzle, records[0]));
  Command(4);
  ASSERT_EQ(boxes.size(), 1u);
  Command(5);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_FALSE(Enabled(prevButton));
  ExpectNoMoreGameBox(1);
  Command(4);
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(SameBytes(board.puzzle, records[0]));
}

// Without the default file the program still starts in play mode: one box
// before the logo, both buttons disabled, and only the pieces on the board.
TEST_F(Play, AMissingDefaultFileIsToldOnceBeforeTheLogo) {
  // The logo's bitmaps are there, so that the logo shows no box of its own.
  for (const char* bitmap : {"tgwpriml.bmp", "tgwasp.bmp"}) {
    std::filesystem::copy_file(std::filesystem::path(TGW_SOURCE_DIR) / "data" / bitmap, bitmap);
  }
  std::size_t boxesBeforeLogo = 0;
  onDialog = [&](HWND dialog) {
    boxesBeforeLogo = boxes.size();
    SendMessage(dialog, WM_COMMAND, 0, 0);  // Continue
  };
  StartGame();
  ASSERT_TRUE(dialogShown);
  EXPECT_EQ(boxesBeforeLogo, 1u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "No More Game available");
  EXPECT_EQ(boxes[0].caption, "Message");
  EXPECT_EQ(boxes[0].type, MB_ICONHAND | MB_OK);
  EXPECT_FALSE(boxes[0].duringDialog);
  EXPECT_EQ(board.fileMode, kFilePlay);
  EXPECT_FALSE(Enabled(nextButton));
  EXPECT_FALSE(Enabled(prevButton));

  const platform::testing::Image image = Capture();
  ASSERT_GT(image.width, 0);
  EXPECT_EQ(Count(image, kMagenta), 0);
  EXPECT_GT(Count(image, kBlue), 0);
}

// A file whose length is not a whole number of records: its short last
// record is shown with the tail of the record before it.
TEST_F(Play, AShortLastRecordIsShownWithThePreviousTail) {
  const ShapeSet first = file_test::SpareRecord(11, kMarkerX[0], kMarkerY);
  const ShapeSet second = file_test::SpareRecord(99, kMarkerX[2], kMarkerY);
  file_test::Bytes bytes = BytesOf(first);
  const file_test::Bytes tail = BytesOf(second);
  bytes.insert(bytes.end(), tail.begin(), tail.begin() + 1000);
  {
    std::FILE* file = std::fopen("tgwsets.gdb", "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  StartGame();
  boxes.clear();
  Command(4);
  EXPECT_TRUE(boxes.empty());
  file_test::Bytes expected(tail.begin(), tail.begin() + 1000);
  const file_test::Bytes firstBytes = BytesOf(first);
  expected.insert(expected.end(), firstBytes.begin() + 1000, firstBytes.end());
  EXPECT_EQ(BytesOf(board.puzzle), expected);
  EXPECT_EQ(Capture().At(kMarkerX[2] + 10, kMarkerY + 10), kMagenta);
  Command(4);
  EXPECT_EQ(boxes.size(), 1u);
}

// A record's silhouette is painted in magenta where its Shapes lie, and the
// pieces in blue over it.
TEST_F(Play, TheSilhouetteIsPaintedInMagenta) {
  StartWithThreeRecords();
  const platform::testing::Image image = Capture();
  // The marker's triangle (x, y), (x + 60, y), (x, y + 60): 1830 pixels by
  // the polygon rule, the right and bottom edges left out.
  EXPECT_EQ(Count(image, kMagenta), 1830);
  EXPECT_EQ(image.At(kMarkerX[0] + 1, kMarkerY + 1), kMagenta);
  EXPECT_EQ(image.At(kMarkerX[0] + 58, kMarkerY + 1), kMagenta);
  EXPECT_NE(image.At(kMarkerX[0] + 40, kMarkerY + 40), kMagenta);
  EXPECT_EQ(image.At(60, 200), kBlue);  // a piece
}

// Command 3 closes the play file: both buttons and Next and Prev grayed, no
// silhouette; the menu's Next then finds no record.
TEST_F(Play, ClosingThePlayFileLeavesOnlyThePieces) {
  StartWithThreeRecords();
  boxes.clear();
  Command(3);
  EXPECT_EQ(board.playFile, nullptr);
  EXPECT_EQ(board.fileMode, kFileNone);
  EXPECT_FALSE(Enabled(nextButton));
  EXPECT_FALSE(Enabled(prevButton));
  EXPECT_EQ(Count(Capture(), kMagenta), 0);
  EXPECT_TRUE(SameBytes(board.puzzle, records[0]));  // kept, only not drawn
  Command(4);
  ASSERT_EQ(boxes.size(), 1u);
  ExpectNoMoreGameBox(0);
}

// Command 1 asks for an existing file and opens it for play; a cancel
// changes nothing.
TEST_F(Play, OpenByNameShowsTheFirstRecordOfTheChosenFile) {
  StartWithThreeRecords();
  const ShapeSet other = MarkerRecord(kMarkerX[2], kMarkerY + 100);
  game_test::WriteRecords("other.gdb", {other, MarkerRecord(500, 300)});
  Command(4);  // record 1 shown, Prev enabled
  std::FILE* before = board.playFile;

  platform::testing::AnswerFileDialogWith({""});
  Command(1);
  EXPECT_EQ(board.playFile, before);
  EXPECT_TRUE(SameBytes(board.puzzle, records[1]));
  EXPECT_TRUE(Enabled(prevButton));

  platform::testing::AnswerFileDialogWith({"other.gdb"});
  Command(1);
  EXPECT_TRUE(SameBytes(board.puzzle, other));
  EXPECT_FALSE(Enabled(prevButton));
  EXPECT_TRUE(Enabled(nextButton));
  EXPECT_EQ(std::string(board.fileName), (file_test::Dir() / "other.gdb").string());
  const auto& seen = platform::testing::FileDialogsSeen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].mustExist);
  EXPECT_FALSE(seen[0].createPrompt);
}

// Opening a play file while one is open closes the old one first, and so
// do the edit commands for the edit file: no handle is left behind.
TEST_F(Play, ReopeningClosesTheFileThatWasOpen) {
  StartWithThreeRecords();
  game_test::WriteRecords("edit.gdb", {MarkerRecord(300, 300)});
  struct Case {
    WPARAM command;
    const char* answer;
  };
  for (const Case c : {Case{2, nullptr}, Case{1, "tgwsets.gdb"}, Case{7, "edit.gdb"}, Case{6, "edit.gdb"}}) {
    SCOPED_TRACE(c.command);
    auto run = [&] {
      if (c.answer) platform::testing::AnswerFileDialogWith({c.answer});
      Command(c.command);
    };
    run();
    const int open = file_test::OpenPuzzleFiles();
    ASSERT_GT(open, 0);
    for (int i = 0; i < 5; ++i) run();
    EXPECT_EQ(file_test::OpenPuzzleFiles(), open);
  }
}

}  // namespace
