// SPDX-License-Identifier: MIT
// The open-file dialog: the game's description of it, and the layer's
// dialog itself: "must exist", the prompt to create, cancel, the default
// extension, the filters and the starting folder, and a path too long for
// the caller's buffer, which fails rather than arriving cut short.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/filecommands.h"
#include "tests/model/files.h"

namespace {

namespace pt = platform::testing;

// ---- The game's dialog -----------------------------------------------------------

class GameDialog : public game_test::GameTest {};

TEST_F(GameDialog, IsDescribedOnceAndAsksWithEachCommandsFlags) {
  game_test::WriteRecords("tgwsets.gdb", {game_test::MarkerRecord(300, 200)});
  game_test::WriteRecords("edit.gdb", {game_test::MarkerRecord(300, 200)});
  StartGame();
  EXPECT_EQ(fileDialog.lStructSize, 72u);
  EXPECT_EQ(fileDialog.nMaxFile, sizeof(board.fileName));
  EXPECT_EQ(sizeof(board.fileName), static_cast<std::size_t>(MAX_PATH));
  EXPECT_EQ(fileDialog.nMaxFileTitle, 14u);
  EXPECT_EQ(fileDialog.nFilterIndex, 0u);
  EXPECT_EQ(fileDialog.lpstrInitialDir, nullptr);
  EXPECT_EQ(fileDialog.lpstrTitle, nullptr);
  EXPECT_STREQ(fileDialog.lpstrDefExt, "txt");
  EXPECT_EQ(std::memcmp(fileDialog.lpstrFilter, "Text Files (*.GDB)\0*.gdb\0All Files (*.*)\0*.*\0\0", 46),
            0);

  struct Asked {
    WPARAM command;
    bool mustExist;
    bool createPrompt;
  };
  for (const Asked asked :
       {Asked{1, true, false}, Asked{6, false, true}, Asked{7, true, false}, Asked{24, false, true}}) {
    SCOPED_TRACE(asked.command);
    pt::AnswerFileDialogWith({"edit.gdb"});
    Command(asked.command);
    EXPECT_EQ(fileDialog.hwndOwner, mainWindow);
    EXPECT_EQ(fileDialog.lpstrFile, board.fileName);
    const auto& seen = pt::FileDialogsSeen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Open");
    EXPECT_EQ(seen[0].directory, file_test::Dir().string());
    using Filter = std::pair<std::string, std::string>;
    EXPECT_EQ(seen[0].filters,
              (std::vector<Filter>{{"Text Files (*.GDB)", "*.gdb"}, {"All Files (*.*)", "*.*"}}));
    EXPECT_EQ(seen[0].filterIndex, 1);
    EXPECT_EQ(seen[0].defaultExtension, "txt");
    EXPECT_EQ(seen[0].mustExist, asked.mustExist);
    EXPECT_EQ(seen[0].createPrompt, asked.createPrompt);
    EXPECT_EQ(seen[0].chosen, (file_test::Dir() / "edit.gdb").string());
    EXPECT_STREQ(board.fileName, (file_test::Dir() / "edit.gdb").c_str());
  }
}

// A path as long as the platform allows fits the game's name buffer whole;
// one byte longer and the dialog fails, leaving the name empty.
TEST_F(GameDialog, TheLongestPathFitsTheNameAndALongerOneFails) {
  game_test::WriteRecords("tgwsets.gdb", {game_test::MarkerRecord(300, 200)});
  StartGame();
  for (const std::size_t length :
       {static_cast<std::size_t>(MAX_PATH - 1), static_cast<std::size_t>(MAX_PATH)}) {
    SCOPED_TRACE(length);
    // Folders of 200 letters below this one, and a name that, with the
    // default extension the dialog adds, makes the full path length long.
    // Nothing of it needs to exist when the dialog has no flags.
    std::string path = file_test::Dir().string();
    while (path.size() + 1 + 200 + 4 < length) path += "/" + std::string(200, 'n');
    path += "/" + std::string(length - path.size() - 1 - 4, 'f');
    ASSERT_EQ(path.size() + 4, length);
    std::strcpy(board.fileName, "keep");
    pt::AnswerFileDialogWith({path});
    fileDialog.Flags = 0;
    const int chosen = PromptFileName(mainWindow, board.fileName);
    if (length < sizeof(board.fileName)) {
      EXPECT_EQ(chosen, 1);
      EXPECT_EQ(std::string(board.fileName), path + ".txt");
    } else {
      EXPECT_EQ(chosen, 0);
      EXPECT_STREQ(board.fileName, "");
    }
  }
}

// ---- The layer's dialog ----------------------------------------------------------

class FileDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    char here[4096];
    previous = getcwd(here, sizeof here) ? here : ".";
    ASSERT_EQ(chdir(folder.path().toLocal8Bit().constData()), 0);
    cwd = std::filesystem::current_path().string();
    std::ofstream("present.gdb") << "x";
    std::filesystem::create_directory("sets");
    std::strcpy(name, "keep");
    ofn.lStructSize = 72;
    ofn.lpstrFilter = "Text Files (*.GDB)\0*.gdb\0All Files (*.*)\0*.*\0";
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name;
    ofn.nMaxFileTitle = 14;
    ofn.lpstrDefExt = "txt";
  }
  void TearDown() override {
    pt::StopAnsweringFileDialog();
    ASSERT_EQ(chdir(previous.c_str()), 0);
  }

  BOOL Ask(DWORD flags, std::vector<std::string> answers) {
    ofn.Flags = flags;
    pt::AnswerFileDialogWith(std::move(answers));
    return GetOpenFileName(&ofn);
  }

  const pt::FileDialogSeen& Seen() const { return pt::FileDialogsSeen().at(0); }

  QTemporaryDir folder;
  std::string previous;
  std::string cwd;
  char name[MAX_PATH];
  OPENFILENAME ofn{};
};

TEST_F(FileDialog, MustExistRefusesAMissingNameAndStaysOpen) {
  EXPECT_EQ(Ask(OFN_FILEMUSTEXIST, {"missing.gdb", "present.gdb"}), TRUE);
  EXPECT_EQ(std::string(name), cwd + "/present.gdb");
  ASSERT_EQ(Seen().notices.size(), 1u);
  EXPECT_NE(Seen().notices[0].find("missing.gdb"), std::string::npos);
  EXPECT_NE(Seen().notices[0].find("File not found"), std::string::npos);
  EXPECT_EQ(pt::FileDialogAnswersLeft(), 0u);

  // Only the missing name: the dialog is left by Cancel.
  std::strcpy(name, "keep");
  EXPECT_EQ(Ask(OFN_FILEMUSTEXIST, {"missing.gdb"}), FALSE);
  EXPECT_STREQ(name, "keep");
  EXPECT_FALSE(Seen().accepted);
}

TEST_F(FileDialog, CreatePromptAsksForAMissingFileOnly) {
  // No keeps the dialog open, Yes takes the name; the file is not made.
  EXPECT_EQ(Ask(OFN_CREATEPROMPT, {"new.gdb", "no", "new.gdb", "yes"}), TRUE);
  EXPECT_EQ(std::string(name), cwd + "/new.gdb");
  ASSERT_EQ(Seen().prompts.size(), 2u);
  EXPECT_NE(Seen().prompts[0].find("new.gdb"), std::string::npos);
  EXPECT_NE(Seen().prompts[0].find("Create the file?"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("new.gdb"));

  EXPECT_EQ(Ask(OFN_CREATEPROMPT, {"present.gdb"}), TRUE);
  EXPECT_TRUE(Seen().prompts.empty());
  EXPECT_EQ(std::string(name), cwd + "/present.gdb");

  // A file cannot be made in a folder that is not there.
  std::strcpy(name, "keep");
  EXPECT_EQ(Ask(OFN_CREATEPROMPT, {"nowhere/new.gdb", ""}), FALSE);
  EXPECT_EQ(Seen().notices.size(), 1u);
  EXPECT_TRUE(Seen().prompts.empty());
  EXPECT_STREQ(name, "keep");
}

TEST_F(FileDialog, CancelReturnsZeroAndLeavesTheName) {
  EXPECT_EQ(Ask(0, {""}), FALSE);
  EXPECT_STREQ(name, "keep");
  EXPECT_EQ(Ask(OFN_FILEMUSTEXIST, {}), FALSE);  // nobody answers: cancelled
  EXPECT_STREQ(name, "keep");
}

// The full path that does not fit the buffer with its NUL fails the dialog
// and leaves the name empty; one byte more and it fits.
TEST_F(FileDialog, APathTooLongForTheBufferFailsAndLeavesTheNameEmpty) {
  const std::string path = cwd + "/present.gdb";
  ofn.nMaxFile = static_cast<DWORD>(path.size());
  EXPECT_EQ(Ask(OFN_FILEMUSTEXIST, {"present.gdb"}), FALSE);
  EXPECT_STREQ(name, "");
  EXPECT_TRUE(Seen().accepted);
  EXPECT_EQ(Seen().chosen, "");
  ASSERT_EQ(Seen().notices.size(), 1u);
  EXPECT_NE(Seen().notices[0].find("too long"), std::string::npos);

  ofn.nMaxFile = static_cast<DWORD>(path.size() + 1);
  EXPECT_EQ(Ask(OFN_FILEMUSTEXIST, {"present.gdb"}), TRUE);
  EXPECT_EQ(std::string(name), path);
}

TEST_F(FileDialog, TheDefaultExtensionIsAddedToANameWithoutOne) {
  struct Case {
    const char* typed;
    const char* chosen;
  };
  for (const Case c :
       {Case{"mine", "mine.txt"}, Case{"mine.gdb", "mine.gdb"}, Case{"sets/deep", "sets/deep.txt"}}) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(Ask(0, {c.typed}), TRUE);
    const std::string expected = cwd + "/" + c.chosen;
    EXPECT_EQ(std::string(name), expected);
    EXPECT_EQ(ofn.nFileOffset, expected.rfind('/') + 1);
    EXPECT_EQ(ofn.nFileExtension, expected.rfind('.') + 1);
  }
}

TEST_F(FileDialog, StartsInTheInitialFolderWithTheChosenFilter) {
  const std::string sets = cwd + "/sets";
  ofn.lpstrInitialDir = sets.c_str();
  ofn.nFilterIndex = 2;
  EXPECT_EQ(Ask(0, {"x.gdb"}), TRUE);
  EXPECT_EQ(Seen().directory, sets);
  EXPECT_EQ(Seen().filterIndex, 2);
  EXPECT_EQ(std::string(name), sets + "/x.gdb");
  EXPECT_EQ(ofn.nFilterIndex, 2u);
}

// Without test answers the dialog is Qt's own, waiting for a person: here a
// timer plays the person, typing a missing name and saying Yes to create it.
TEST_F(FileDialog, TheRealDialogTakesATypedNameAndAsksToCreate) {
  pt::StopAnsweringFileDialog();
  QObject owner;
  QTimer timer(&owner);
  bool typed = false;
  bool prompted = false;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !typed) {
      auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
      if (!edit) return;
      typed = true;
      edit->setText("fresh");
      // Pressed after this tick: the create prompt runs its own loop, in
      // which this timer must tick again.
      QMetaObject::invokeMethod(
          edit, [edit] { QTest::keyClick(edit, Qt::Key_Return); }, Qt::QueuedConnection);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && !prompted) {
      prompted = true;
      box->button(QMessageBox::Yes)->click();
    }
  });
  timer.start(20);
  ofn.Flags = OFN_CREATEPROMPT;
  EXPECT_EQ(GetOpenFileName(&ofn), TRUE);
  timer.stop();
  EXPECT_TRUE(typed);
  EXPECT_TRUE(prompted);
  EXPECT_EQ(std::string(name), cwd + "/fresh.txt");
}

TEST_F(FileDialog, TheRealDialogShowsEveryDetailColumnWhole) {
  pt::StopAnsweringFileDialog();
  std::ofstream("a puzzle set with a long name.gdb") << "x";
  QObject owner;
  QTimer timer(&owner);
  bool whole = false;
  int ticks = 0;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    QTreeView* view = dialog->findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    const QAbstractItemView* items = view;  // where sizeHintForColumn is public
    QHeaderView* header = view->header();
    whole = dialog->viewMode() == QFileDialog::Detail && header->count() >= 4;
    int total = 0;
    for (int column = 0; column < 4 && whole; ++column) {
      const int needed = std::max(items->sizeHintForColumn(column), header->sectionSizeHint(column));
      whole = needed > 0 && header->sectionSize(column) >= needed;
      total += header->sectionSize(column);
    }
    whole = whole && total <= view->viewport()->width();
    // The folder is read in the background: wait for it, up to 10 seconds.
    if (whole || ++ticks > 500) dialog->reject();
  });
  timer.start(20);
  ofn.Flags = OFN_FILEMUSTEXIST;
  EXPECT_EQ(GetOpenFileName(&ofn), FALSE);
  timer.stop();
  EXPECT_TRUE(whole) << "a column of the detail view is cut short";
}

}  // namespace
