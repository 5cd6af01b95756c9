// SPDX-License-Identifier: MIT
// Edit mode: records loaded into the pieces, the pieces written back over a
// record or after it, whole files appended, and every failure that could
// lose the player's work told in a box.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/model/files.h"

namespace {

using file_test::Bytes;
using file_test::BytesOf;
using file_test::Join;
using file_test::SameBytes;
using file_test::SpareRecord;
using platform::testing::CallKind;
using platform::testing::RecordOf;

constexpr int kDrag = -1;  // a step that drags the first Shape of the pieces by (20, 10)

class Edit : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game_test::WriteRecords("tgwsets.gdb", {Letter('S')});
    StartGame();
    Paint();
    initial = board.pieces;
    boxes.clear();
    platform::testing::ClearRecord();
  }

  // The records by letter: capitals as written, small letters the same
  // record with its first Shape dragged, P the pieces' starting layout, S the
  // default file's record.
  ShapeSet Letter(char letter) const {
    if (letter == 'P') return initial;
    if (letter == 'S') return game_test::MarkerRecord(450, 350);
    const bool moved = letter >= 'a' && letter <= 'z';
    const char capital = moved ? static_cast<char>(letter - 'a' + 'A') : letter;
    const ShapeSet record = SpareRecord(static_cast<std::uint8_t>(capital * 3));
    return moved ? file_test::Moved(record, 20, 10) : record;
  }

  std::vector<ShapeSet> Letters(const std::string& letters) const {
    std::vector<ShapeSet> records;
    for (char letter : letters) records.push_back(Letter(letter));
    return records;
  }

  void WriteBytes(const std::string& name, const Bytes& bytes) const {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }

  void Step(int step) {
    if (step == kDrag) {
      file_test::Drag(312, 212, 332, 222);
    } else {
      Command(static_cast<WPARAM>(step));
    }
  }

  // Opens path for editing with command 7.
  void OpenForEditing(const std::string& path) {
    platform::testing::AnswerFileDialogWith({path});
    Command(7);
    ASSERT_NE(board.editFile, nullptr);
  }

  void Append(const std::string& path) {
    platform::testing::AnswerFileDialogWith({path});
    Command(24);
  }

  int Beeps() const { return static_cast<int>(RecordOf(CallKind::Beep).size()); }

  ShapeSet initial{};
};

// ---- Loads and writes ------------------------------------------------------------

struct EditCase {
  const char* name;
  const char* file;  // the edit file's records by letter; nullptr: no such file
  std::vector<int> steps;
  const char* after;  // the records afterwards
  char pieces;        // what the pieces hold at the end
  int beeps;
  int boxes;
};

void PrintTo(const EditCase& c, std::ostream* out) {
  *out << c.name;
}

class EditSteps : public Edit, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditSteps, LeaveTheFileAsTabled) {
  const EditCase& c = GetParam();
  if (c.file) WriteBytes("edit.gdb", Join(Letters(c.file)));
  std::vector<std::string> answers;
  bool exists = c.file != nullptr;
  for (int step : c.steps) {
    if (step == 6 || step == 7) answers.push_back("edit.gdb");
    if (step == 6 && !exists) answers.push_back("yes");  // to the prompt to create it
    exists = true;
  }
  platform::testing::AnswerFileDialogWith(answers);

  for (int step : c.steps) Step(step);

  ASSERT_NE(board.editFile, nullptr);
  EXPECT_EQ(game_test::ReadFileBytes("edit.gdb"), Join(Letters(c.after)));
  EXPECT_TRUE(SameBytes(board.pieces, Letter(c.pieces)));
  EXPECT_EQ(Beeps(), c.beeps);
  EXPECT_EQ(static_cast<int>(boxes.size()), c.boxes);
  EXPECT_EQ(board.fileMode, kFileEdit);
}

INSTANTIATE_TEST_SUITE_P(
    Records, EditSteps,
    ::testing::Values(
        // A record read and written back is the record read, byte for byte.
        EditCase{"LoadThenWriteCopiesRecord0AsRecord1", "AB", {7, 9}, "AA", 'A', 0, 0},
        EditCase{"LoadThenRewriteLeavesTheFileAsItWas", "AB", {7, 12}, "AB", 'A', 0, 0},
        EditCase{"LoadDragWriteWritesTheMovedPiecesAsRecord1", "AB", {7, kDrag, 9}, "Aa", 'a', 0, 0},
        EditCase{"LoadDragRewriteRewritesRecord0", "AB", {7, kDrag, 12}, "aB", 'a', 0, 0},
        EditCase{"LoadWriteDragRewriteRewritesRecord1", "ABC", {7, 9, kDrag, 12}, "AaC", 'a', 0, 0},
        EditCase{"NextLoadsTheFollowingRecord", "ABC", {7, 10, kDrag, 12}, "AbC", 'b', 0, 0},
        EditCase{"PrevLoadsTheRecordBefore", "ABC", {7, 10, 10, 11, kDrag, 12}, "AbC", 'b', 0, 0},
        EditCase{"TheButtonsAreNextAndPrev", "ABC", {7, 13, 13, 14, kDrag, 12}, "AbC", 'b', 0, 0},
        // Past the last record the pieces get the record buffer as it is.
        EditCase{"PastTheEndThePiecesKeepTheLastRecord", "AB", {7, 10, 10, 9}, "ABB", 'B', 0, 0},
        EditCase{"AnEmptyFileGivesThePiecesTheRecordLastRead", "", {7}, "", 'S', 0, 0},
        // Prev with no record before the one shown: a beep and nothing else.
        EditCase{"PrevAtTheFirstRecordOnlyBeeps", "AB", {7, 11, kDrag, 12}, "aB", 'a', 1, 0},
        EditCase{"PrevRightAfterANewOpenOnlyBeeps", "AB", {6, 11}, "AB", 'P', 1, 0},
        // Rewrite with no record before the position writes nothing, and says so.
        EditCase{"RewriteWithNoRecordBeforeWritesNothing", "AB", {6, 12}, "AB", 'P', 1, 1},
        EditCase{"NewEditFileCreatesAMissingFile", nullptr, {6, 9, 9}, "PP", 'P', 0, 0},
        EditCase{"NewEditFileKeepsAnExistingFilesRecords", "AB", {6, 9}, "PB", 'P', 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Command 7 shows the record in the pieces, in blue, and no silhouette.
TEST_F(Edit, OpenShowsTheFirstRecordInThePieces) {
  WriteBytes("edit.gdb", Join(Letters("AB")));
  OpenForEditing("edit.gdb");
  EXPECT_TRUE(SameBytes(board.pieces, Letter('A')));
  EXPECT_TRUE(IsWindowEnabled(nextButton));
  const platform::testing::Image image = Capture();
  EXPECT_EQ(image.At(310, 210), 0xFF0000FFu);  // the record's triangle
  EXPECT_EQ(image.At(460, 360), 0xFFFFFFFFu);  // no silhouette in edit mode
  EXPECT_EQ(image.At(60, 200), 0xFFFFFFFFu);   // the starting layout is gone
  const auto& seen = platform::testing::FileDialogsSeen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].mustExist);
}

// Counts beyond the slots are carried, never followed: the record loaded,
// painted, pressed and rewritten comes back byte for byte.
TEST_F(Edit, CountsBeyondTheSlotsAreCarriedWhole) {
  ShapeSet record = SpareRecord(77);
  record.count = 9;
  // Every slot a small triangle-like pentagon on the board, so that painting
  // all of them stays quick; the reserved bytes keep their pattern.
  for (int k = 0; k < kMaxShapes; ++k) {
    Shape& shape = record.shapes[k];
    shape.count = 6;
    const double xy[kMaxVertices][2] = {{0, 0}, {30, 0}, {30, 20}, {15, 30}, {0, 20}};
    for (int j = 0; j < kMaxVertices; ++j) {
      shape.vertices[j].x = 150 + 55.0 * k + xy[j][0];
      shape.vertices[j].y = 400 + xy[j][1];
    }
  }
  WriteBytes("edit.gdb", BytesOf(record));
  OpenForEditing("edit.gdb");
  EXPECT_GT(Capture().width, 0);
  SendMessage(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(600, 450));
  SendMessage(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(600, 450));
  Command(12);
  EXPECT_EQ(game_test::ReadFileBytes("edit.gdb"), BytesOf(record));
  EXPECT_TRUE(boxes.empty());
}

// A cancelled open changes nothing; a cancelled new edit file leaves edit
// mode with no file, which the next write tells.
TEST_F(Edit, CancelledDialogs) {
  platform::testing::AnswerFileDialogWith({""});
  Command(7);
  EXPECT_EQ(board.editFile, nullptr);
  EXPECT_EQ(board.fileMode, kFilePlay);
  EXPECT_TRUE(SameBytes(board.pieces, initial));
  EXPECT_TRUE(boxes.empty());

  platform::testing::AnswerFileDialogWith({""});
  Command(6);
  EXPECT_EQ(board.editFile, nullptr);
  EXPECT_EQ(board.fileMode, kFileEdit);
  EXPECT_TRUE(boxes.empty());
}

// ---- Appending -------------------------------------------------------------------

TEST_F(Edit, AppendAddsEveryRecordOfTheSourceAndLeavesThePositionAtTheEnd) {
  WriteBytes("edit.gdb", Join(Letters("A")));
  WriteBytes("source.gdb", Join(Letters("VWXYZ")));
  OpenForEditing("edit.gdb");
  Append("source.gdb");
  EXPECT_EQ(game_test::ReadFileBytes("edit.gdb"), Join(Letters("AVWXYZ")));
  EXPECT_EQ(game_test::ReadFileBytes("source.gdb"), Join(Letters("VWXYZ")));
  EXPECT_EQ(board.mergeFile, nullptr);
  EXPECT_TRUE(SameBytes(board.pieces, Letter('A')));  // the pieces are not touched
  EXPECT_EQ(Bytes(board.ioRecord, board.ioRecord + kRecordSize), BytesOf(Letter('Z')));
  EXPECT_TRUE(boxes.empty());

  Command(9);  // after the appended records
  EXPECT_EQ(game_test::ReadFileBytes("edit.gdb"), Join(Letters("AVWXYZA")));
}

TEST_F(Edit, AppendWritesAShortLastRecordWhole) {
  WriteBytes("edit.gdb", Join(Letters("A")));
  Bytes source = Join(Letters("VW"));
  const Bytes x = BytesOf(Letter('X'));
  source.insert(source.end(), x.begin(), x.begin() + 1000);
  WriteBytes("source.gdb", source);
  OpenForEditing("edit.gdb");
  Append("source.gdb");

  // The short record's tail repeats the bytes of the record before it.
  Bytes expected = Join(Letters("AVW"));
  const Bytes w = BytesOf(Letter('W'));
  expected.insert(expected.end(), x.begin(), x.begin() + 1000);
  expected.insert(expected.end(), w.begin() + 1000, w.end());
  EXPECT_EQ(game_test::ReadFileBytes("edit.gdb"), expected);
}

// The edit file appended to itself, under any of its names, is appended
// once: the command ends with the file doubled.
TEST_F(Edit, AppendingTheEditFileToItselfEnds) {
  WriteBytes("edit.gdb", Join(Letters("ABC")));
  std::filesystem::create_hard_link("edit.gdb", "link.gdb");
  std::filesystem::create_symlink("edit.gdb", "alias.gdb");
  const std::vector<std::string> names = {"edit.gdb", "./edit.gdb", (file_test::Dir() / "edit.gdb").string(),
                                          "link.gdb", "alias.gdb"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Command(8);
    WriteBytes("edit.gdb", Join(Letters("ABC")));  // the same inode, emptied and refilled
    OpenForEditing("edit.gdb");
    Append(name);
    EXPECT_EQ(game_test::ReadFileBytes("edit.gdb"), Join(Letters("ABCABC")));
    EXPECT_EQ(board.mergeFile, nullptr);
    EXPECT_TRUE(boxes.empty());
  }
}

TEST_F(Edit, ACancelledAppendStillMovesToTheEnd) {
  WriteBytes("edit.gdb", Join(Letters("AB")));
  OpenForEditing("edit.gdb");
  Append("");
  EXPECT_EQ(game_test::ReadFileBytes("edit.gdb"), Join(Letters("AB")));
  Command(9);
  EXPECT_EQ(game_test::ReadFileBytes("edit.gdb"), Join(Letters("ABA")));
  EXPECT_TRUE(boxes.empty());
}

// ---- Failures --------------------------------------------------------------------

// With no edit file open (the new edit file's dialog was cancelled), every
// read and write says so and the pieces stay as they are.
TEST_F(Edit, WithNoEditFileEveryReadAndWriteIsTold) {
  WriteBytes("source.gdb", Join(Letters("VW")));
  platform::testing::AnswerFileDialogWith({""});
  Command(6);
  ASSERT_EQ(board.editFile, nullptr);
  const std::map<int, std::string> told = {
      {9, "No puzzle set file is open for editing: the pieces were not written."},
      {10, "No puzzle set file is open for editing: no record was read."},
      {11, "No puzzle set file is open for editing: no record was read."},
      {12, "No puzzle set file is open for editing: the pieces were not written."},
      {13, "No puzzle set file is open for editing: no record was read."},
      {24, "No puzzle set file is open for editing: nothing was appended."},
  };
  for (const auto& [command, text] : told) {
    SCOPED_TRACE(command);
    boxes.clear();
    platform::testing::ClearRecord();
    if (command == 24) platform::testing::AnswerFileDialogWith({"source.gdb"});
    Command(static_cast<WPARAM>(command));
    EXPECT_EQ(Beeps(), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].caption, "Message");
    EXPECT_EQ(boxes[0].type, MB_ICONEXCLAMATION | MB_OK);
    EXPECT_EQ(boxes[0].owner, mainWindow);
    EXPECT_TRUE(SameBytes(board.pieces, initial));
    EXPECT_EQ(board.mergeFile, nullptr);
  }
  EXPECT_EQ(game_test::ReadFileBytes("source.gdb"), Join(Letters("VW")));
}

// A file that may not grow by a byte (a device is no puzzle set, so the
// file size limit stands in for one that takes nothing): the write fails at
// once and is told.
TEST_F(Edit, AWriteThatFailsIsTold) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  platform::testing::AnswerFileDialogWith({"full.gdb", "yes"});
  Command(6);
  ASSERT_NE(board.editFile, nullptr);
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  Command(9);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(Beeps(), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, std::string("The pieces could not be written to the puzzle set file (") +
                               std::strerror(EFBIG) + ").");
  EXPECT_EQ(boxes[0].caption, "Message");
}

// A file size limit cuts the second record short: the write is told, and
// once there is room again the same record is written in full where it
// belongs.
TEST_F(Edit, AShortWriteIsToldAndCanBeRepeated) {
  WriteBytes("edit.gdb", Join(Letters("A")));
  OpenForEditing("edit.gdb");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < 2 * kRecordSize) GTEST_SKIP() << "file size limit";
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = kRecordSize + 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  Command(9);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(Beeps(), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, std::string("The pieces could not be written to the puzzle set file (") +
                               std::strerror(EFBIG) + ").");
  EXPECT_LE(game_test::ReadFileBytes("edit.gdb").size(), kRecordSize + 1000);

  Command(9);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(game_test::ReadFileBytes("edit.gdb"), Join(Letters("AA")));
}

// A read that fails leaves the pieces as they were and is told: the
// process's own memory file cannot be read at its start.
TEST_F(Edit, AReadThatFailsKeepsThePieces) {
  std::FILE* probe = std::fopen("/proc/self/mem", "r+b");
  if (!probe) GTEST_SKIP() << "no memory file to read";
  std::fclose(probe);
  platform::testing::AnswerFileDialogWith({"/proc/self/mem"});
  Command(7);
  ASSERT_NE(board.editFile, nullptr);
  EXPECT_EQ(Beeps(), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind("The record could not be read from the puzzle set file (", 0), 0u)
      << boxes[0].text;
  EXPECT_TRUE(SameBytes(board.pieces, initial));
  Command(10);
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(SameBytes(board.pieces, initial));
}

}  // namespace
