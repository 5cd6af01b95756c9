// SPDX-License-Identifier: MIT
// Edit mode under the faults a real disk and a real user bring: a file size
// limit (the real signal, in a process of its own), a full file system, a
// file the user may not write, and an edit file deleted or replaced behind
// the game's back. Each is told in a box at once, the file keeps whole
// records only, and the arrangement on the board is kept.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/model/files.h"
#include "tests/support/fresh.h"

namespace {

using file_test::Bytes;
using file_test::Join;
using file_test::SameBytes;
using file_test::SpareRecord;

class Faults : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game_test::WriteRecords("tgwsets.gdb", {game_test::MarkerRecord(450, 350)});
  }

  void Start() {
    StartGame();
    Paint();
    boxes.clear();  // the logo's bitmaps are not in the folder
  }

  static ShapeSet Record(char letter) { return SpareRecord(static_cast<std::uint8_t>(letter * 3)); }
  static Bytes Records(const std::string& letters) {
    std::vector<ShapeSet> records;
    for (char letter : letters) records.push_back(Record(letter));
    return Join(records);
  }
  static void WriteBytes(const std::string& name, const Bytes& bytes) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file) return;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }

  // Opens name for editing (7), loads records up to its last (10) and
  // drags it: the pieces then hold an arrangement of the player's own, and
  // the next write extends the file.
  void EditLastRecord(const std::string& name) {
    platform::testing::AnswerFileDialogWith({name});
    Command(7);
    for (std::size_t n = game_test::ReadFileBytes(name).size() / kRecordSize; n > 1; --n) Command(10);
    file_test::Drag(312, 212, 332, 222);
    arrangement = board.pieces;
    boxes.clear();
  }

  void Append(const std::string& name) {
    platform::testing::AnswerFileDialogWith({name});
    Command(24);
  }

  // Empty when exactly one box came, beginning with opening and holding
  // every one of parts; the box is then forgotten.
  std::string Told(const std::string& opening, const std::vector<std::string>& parts = {}) {
    std::string why = Check(boxes.size() == 1, std::to_string(boxes.size()) + " boxes, not one");
    if (boxes.size() == 1) {
      const game_test::ShownBox& box = boxes[0];
      why += Check(box.text.rfind(opening, 0) == 0, "the box says \"" + box.text + "\"");
      for (const std::string& part : parts) {
        why += Check(box.text.find(part) != std::string::npos, "\"" + box.text + "\" lacks \"" + part + "\"");
      }
      why += Check(box.caption == "Message" && box.type == (MB_ICONEXCLAMATION | MB_OK), "not the edit box");
    }
    boxes.clear();
    return why;
  }

  std::string Holds(const std::string& name, const Bytes& records) {
    return Check(game_test::ReadFileBytes(name) == records,
                 name + " is not as it should be, record for record");
  }

  std::string ArrangementKept() { return Check(SameBytes(board.pieces, arrangement), "the pieces changed"); }

  ShapeSet arrangement{};
};

std::string Because(int error) {
  return std::string("(") + std::strerror(error) + ")";
}

constexpr long kRecord = static_cast<long>(kRecordSize);

// ---- A file size limit ----------------------------------------------------------

bool LimitFileSize(long bytes) {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// The limit cuts each write short and raises the signal that ends a
// process by default: the game lives on, tells each write, and the file
// holds whole records.
TEST_F(Faults, AFileSizeLimitIsToldAndLeavesWholeRecords) {
  WriteBytes("edit.gdb", Records("AB"));
  WriteBytes("source.gdb", Records("CDE"));
  IN_FRESH_PROGRAM([this] {
    // The signal as a process gets it by default, before the game starts.
    std::signal(SIGXFSZ, SIG_DFL);
    Start();
    EditLastRecord("edit.gdb");
    std::string why = Check(LimitFileSize(2 * kRecord + 1000), "no file size limit could be set");
    Command(9);
    why += Told("The pieces could not be written to the puzzle set file", {Because(EFBIG)});
    why += Holds("edit.gdb", Records("AB")) + ArrangementKept();
    Append("source.gdb");
    why += Told("The records could not be appended to the puzzle set file",
                {Because(EFBIG), "0 of 3 records were appended"});
    why += Holds("edit.gdb", Records("AB"));
    why += Check(LimitFileSize(3 * kRecord + 1000), "the limit could not be raised");
    Append("source.gdb");
    why += Told("The records could not be appended to the puzzle set file", {"1 of 3 records were appended"});
    why += Holds("edit.gdb", Records("ABC")) + ArrangementKept();
    return why;
  });
}

// ---- A full file system ------------------------------------------------------

// A small file system of its own, mounted for the test, or a reason why not.
class SmallFileSystem {
 public:
  SmallFileSystem() {
    const std::string path = folder.path().toStdString();
    if (!folder.isValid() || ::mount("tgwtest", path.c_str(), "tmpfs", 0, "size=64k") != 0) {
      failure = std::strerror(errno);
      return;
    }
    mounted = path;
  }
  ~SmallFileSystem() {
    if (!mounted.empty()) ::umount2(mounted.c_str(), MNT_DETACH);
  }
  // Fills what room is left with a file of its own.
  void Fill() const {
    std::FILE* file = std::fopen((mounted + "/filler").c_str(), "ab");
    if (!file) return;
    std::setvbuf(file, nullptr, _IONBF, 0);
    const std::vector<char> page(4096, 'f');
    while (std::fwrite(page.data(), 1, page.size(), file) == page.size()) {
    }
    while (std::fwrite(page.data(), 1, 1, file) == 1) {
    }
    std::fclose(file);
  }
  void Empty() const { std::filesystem::remove(mounted + "/filler"); }

  QTemporaryDir folder;
  std::string mounted;
  std::string failure;
};

TEST_F(Faults, AFullFileSystemIsToldAndLeavesWholeRecords) {
  SmallFileSystem disk;
  if (disk.mounted.empty()) {
    GTEST_SKIP() << "no small file system could be mounted here (" << disk.failure
                 << "); the full-disk case needs root";
  }
  // Three records leave less room in the file's last page than a record
  // needs.
  const std::string edit = disk.mounted + "/edit.gdb";
  WriteBytes(edit, Records("ABC"));
  WriteBytes("source.gdb", Records("CDE"));
  Start();
  EditLastRecord(edit);
  disk.Fill();
  Command(9);
  EXPECT_EQ(Told("The pieces could not be written to the puzzle set file", {Because(ENOSPC)}), "");
  EXPECT_EQ(Holds(edit, Records("ABC")) + ArrangementKept(), "");
  // What room the last pages of the file leave takes whole records only,
  // and the box says how many.
  Append("source.gdb");
  const Bytes after = game_test::ReadFileBytes(edit);
  ASSERT_EQ(after.size() % kRecordSize, 0u);
  ASSERT_GE(after.size(), 3 * kRecordSize);
  const std::size_t landed = after.size() / kRecordSize - 3;
  EXPECT_LT(landed, 3u);
  EXPECT_EQ(after, Records("ABC" + std::string("CDE").substr(0, landed)));
  EXPECT_EQ(Told("The records could not be appended to the puzzle set file",
                 {Because(ENOSPC), std::to_string(landed) + " of 3 records were appended"}),
            "");

  // Room again: the same pieces are written in full.
  disk.Empty();
  Command(9);
  EXPECT_TRUE(boxes.empty());
  const Bytes last = game_test::ReadFileBytes(edit);
  ASSERT_EQ(last.size(), after.size() + kRecordSize);
  EXPECT_TRUE(SameBytes(file_test::RecordOf(last, last.size() / kRecordSize - 1), arrangement));
}

// ---- Files the user may not write ------------------------------------------------

// Files of another user, 0644, when the test runs as root (the copy then
// works as nobody); the user's own files made read-only otherwise.
std::string MakeForeignFiles(const std::vector<std::string>& names) {
  if (::getuid() != 0) {
    for (const std::string& name : names) ::chmod(name.c_str(), 0444);
    return "";
  }
  for (const std::string& name : names) ::chmod(name.c_str(), 0644);
  if (::chmod(".", 0777) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
    return "could not become nobody\n";
  return "";
}

TEST_F(Faults, FilesThatCannotBeWrittenAreToldAtOnceAndCanStillBeAppended) {
  WriteBytes("theirs.gdb", Records("AB"));
  IN_FRESH_PROGRAM([this] {
    Start();
    std::string why = MakeForeignFiles({"theirs.gdb"});
    const std::string theirs = std::filesystem::absolute("theirs.gdb").string();
    platform::testing::AnswerFileDialogWith({"theirs.gdb"});
    Command(6);
    why += Told("The puzzle set file " + theirs + " could not be opened for editing", {Because(EACCES)});
    platform::testing::AnswerFileDialogWith({"theirs.gdb"});
    Command(7);
    why += Told("The puzzle set file " + theirs + " could not be opened for editing", {Because(EACCES)});
    // One's own edit file takes the records of a file one may only read.
    platform::testing::AnswerFileDialogWith({"mine.gdb", "yes"});
    Command(6);
    why += Check(board.editFile != nullptr && boxes.empty(), "mine.gdb was not opened for editing");
    Append("theirs.gdb");
    why += Check(boxes.empty(), "the append said something");
    why += Holds("mine.gdb", Records("AB")) + Holds("theirs.gdb", Records("AB"));
    // A source that cannot be opened at all is told too.
    platform::testing::AnswerFileDialogWith({"missing.gdb", "yes"});  // the dialog's prompt to create it
    Command(24);
    why += Told(
        "The file to append, " + std::filesystem::absolute("missing.gdb").string() + ", could not be opened",
        {Because(ENOENT), "nothing was appended"});
    return why;
  });
}

// ---- The edit file deleted or replaced ---------------------------------------------

TEST_F(Faults, ADeletedOrReplacedEditFileIsToldAndNothingIsWrittenIntoIt) {
  Start();
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "deleted");
    WriteBytes("edit.gdb", Records("AB"));
    WriteBytes("source.gdb", Records("C"));
    EditLastRecord("edit.gdb");
    const std::string name = std::filesystem::absolute("edit.gdb").string();
    std::filesystem::remove("edit.gdb");
    if (replaced) WriteBytes("edit.gdb", Records("D"));
    for (const WPARAM command : {9, 12}) {
      Command(command);
      EXPECT_EQ(
          Told("The puzzle set file " + name + " was deleted or replaced since it was opened for editing",
               {"the pieces were not written"}),
          "");
    }
    Append("source.gdb");
    EXPECT_EQ(Told("The puzzle set file " + name + " was deleted or replaced since it was opened for editing",
                   {"nothing was appended"}),
              "");
    EXPECT_EQ(ArrangementKept(), "");
    if (replaced) {
      EXPECT_EQ(Holds("edit.gdb", Records("D")), "");
    } else {
      EXPECT_FALSE(std::filesystem::exists("edit.gdb"));
    }
    Command(8);
  }
}

}  // namespace
