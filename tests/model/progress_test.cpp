// SPDX-License-Identifier: MIT
// Puzzle names in records and the progress file, on real files in a fresh
// folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/progress.h"
#include "model/puzzlename.h"
#include "tests/support/game.h"

namespace {

TEST(PuzzleName, TravelsInTheEighthSlotAndIsNeverAShape) {
  ShapeSet set = game_test::MarkerRecord(200, 200);
  set.count = 7;
  char name[kMaxPuzzleName + 1];
  EXPECT_EQ(PuzzleName(set, name, sizeof name), 0);
  EXPECT_STREQ(name, "");
  ASSERT_EQ(SetPuzzleName(set, "Sitting cat"), 1);
  EXPECT_EQ(set.shapes[7].count, 0);  // nothing to draw or hit, even with count 8
  EXPECT_EQ(PuzzleName(set, name, sizeof name), 1);
  EXPECT_STREQ(name, "Sitting cat");
  char shortName[4];
  EXPECT_EQ(PuzzleName(set, shortName, sizeof shortName), 1);
  EXPECT_STREQ(shortName, "Sit");
  // The slot in use is a Shape, not a name.
  ShapeSet eight = set;
  eight.count = 8;
  EXPECT_EQ(PuzzleName(eight, name, sizeof name), 0);
  EXPECT_EQ(SetPuzzleName(eight, "Cat"), 0);
  // Names that cannot be stored leave the record as it was.
  const std::string tooLong(kMaxPuzzleName + 1, 'x');
  for (const char* bad : {"", "tab\there", tooLong.c_str()}) {
    ShapeSet copy = set;
    EXPECT_EQ(SetPuzzleName(copy, bad), 0) << bad;
    EXPECT_EQ(std::memcmp(&copy, &set, sizeof set), 0) << bad;
  }
  EXPECT_EQ(SetPuzzleName(set, std::string(kMaxPuzzleName, 'y').c_str()), 1);
  // A tag without its end, as a damaged file might hold, is no name.
  ShapeSet damaged = set;
  std::memset(reinterpret_cast<char*>(&damaged.shapes[7]) + 10, 'z', 240);
  EXPECT_EQ(PuzzleName(damaged, name, sizeof name), 0);
}

TEST(PuzzleKey, CountsAndCoordinatesOnly) {
  ShapeSet a = game_test::MarkerRecord(200, 200);
  ShapeSet b = a;
  std::memset(b.shapes[0].reserved, 0x5A, sizeof b.shapes[0].reserved);
  std::memset(b.shapes[0].vertices[0].reserved, 0x33, sizeof b.shapes[0].vertices[0].reserved);
  b.shapes[0].vertices[4].x = 99;  // a slot beyond the count
  ASSERT_EQ(SetPuzzleName(b, "Named"), 1);
  EXPECT_EQ(PuzzleKey(a), PuzzleKey(b));
  b.shapes[0].vertices[1].x += 1;
  EXPECT_NE(PuzzleKey(a), PuzzleKey(b));
  ShapeSet c = a;
  c.shapes[0].count = 4;
  EXPECT_NE(PuzzleKey(a), PuzzleKey(c));
  // The same in every run and on every machine.
  EXPECT_EQ(PuzzleKey(a), 0xbeb608537c14c35full);
}

class ProgressFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path().toStdString());
  }
  void TearDown() override {
    std::filesystem::current_path(previous);
    LoadProgress();
  }
  QTemporaryDir folder;
  std::filesystem::path previous;
};

TEST_F(ProgressFile, KeptAcrossALoadAndCorruptLinesSkipped) {
  EXPECT_EQ(LoadProgress(), 0);
  EXPECT_EQ(RecordSolved(0x0123456789abcdefull), 1);
  EXPECT_EQ(RecordSolved(42), 1);
  EXPECT_FALSE(std::filesystem::exists(kProgressTemporary));
  EXPECT_EQ(LoadProgress(), 2);
  EXPECT_TRUE(WasSolved(42));
  EXPECT_TRUE(WasSolved(0x0123456789abcdefull));
  EXPECT_FALSE(WasSolved(43));
  {
    std::ofstream out(kProgressFile, std::ios::app);
    out << "not a key\n00000000000000zz\n0000000000000001ff\n"
        << std::string(5000, '1') << "\n"
        << "00000000000000AB\r\n"
        << "0000000000000007";  // the last line without its end
  }
  EXPECT_EQ(LoadProgress(), 4);
  EXPECT_TRUE(WasSolved(0xAB));
  EXPECT_TRUE(WasSolved(7));
  EXPECT_FALSE(WasSolved(1));
}

TEST_F(ProgressFile, AFolderThatCannotBeWrittenKeepsTheOldFile) {
  ASSERT_EQ(RecordSolved(5), 1);
  // A folder in the way of the temporary file stops even a privileged user.
  std::filesystem::create_directory(kProgressTemporary);
  EXPECT_EQ(RecordSolved(6), 0);
  EXPECT_TRUE(WasSolved(6));  // known for this run
  EXPECT_EQ(LoadProgress(), 1);
  EXPECT_TRUE(WasSolved(5));
}

}  // namespace
