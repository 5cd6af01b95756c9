// SPDX-License-Identifier: MIT
// The command table through the window procedure: toggles, Initial, Exit,
// the identifiers without a handler, the menu states, and the Help menu.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "app/winmain.h"
#include "model/board.h"
#include "platform/help_testing.h"
#include "platform/internal.h"
#include "tests/support/game.h"

namespace {

using game_test::GameTest;
using platform::testing::CallKind;

// Each test starts with a running game on a one-record set, already painted, with the call record
// and the noted boxes empty. Tests that count calls or boxes rely on that.
class Commands : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The set must be on disk before StartGame, since the tests expect its marker as the puzzle in
    // play.
    game_test::WriteRecords("tgwsets.gdb", {game_test::MarkerRecord(300, 200)});
    StartGame();
    Paint();
    // Cleared only after the first paint, so that calls made by start-up don't count in a test.
    platform::testing::ClearRecord();
    boxes.clear();  // the logo's, for the bitmaps this folder lacks
  }

  // The answer is a set of flags, and 0 means enabled and unmarked.
  UINT State(UINT id) const { return GetMenuState(GetMenu(mainWindow), id, MF_BYCOMMAND); }
  // DrawShape frames in black, one pixel wide, when the style's border is 1, so a single opaque
  // black pixel on the edge tells whether the outline was painted.
  bool Outlined() { return Capture().At(300, 230) == 0xFF000000u; }  // the marker's left edge
};

TEST_F(Commands, SolveOutlinesOnEveryOtherPress) {
  // PaintBoard sets the puzzle's border back to 0 after painting it, so a command that merely
  // flipped that field would outline on every press. The alternation needs a toggle kept apart
  // from it.
  const bool expected[] = {true, false, true, false};
  for (bool outlined : expected) {
    Command(21);
    EXPECT_EQ(Outlined(), outlined);
    EXPECT_EQ(State(21) & MF_CHECKED, 0) << "Solve never carries a mark";
    InvalidateRect(mainWindow, nullptr, TRUE);
    EXPECT_FALSE(Outlined()) << "the outline is painted by one paint only";
  }
}

// In edit mode PaintBoard skips the branch that draws the puzzle and clears its border, so the 1
// set by Solve survives that paint and is used up by the first one in play mode.
TEST_F(Commands, SolveOutsidePlayModeWaitsForThePlayModePaint) {
  board.fileMode = kFileEdit;
  Command(21);
  Paint();
  EXPECT_EQ(board.puzzleStyle.border, 1);
  board.fileMode = kFilePlay;
  // Setting fileMode directly asks for no repaint, so the window is invalidated by hand.
  InvalidateRect(mainWindow, nullptr, TRUE);
  EXPECT_TRUE(Outlined());
  EXPECT_EQ(board.puzzleStyle.border, 0);
}

// Border starts switched on, so the first press turns it off. It acts on the unselected pieces'
// style; the selected style keeps its border of 1.
TEST_F(Commands, BorderAndGroupMoveMoveOnlyTheirOwnMarks) {
  Command(15);
  EXPECT_EQ(board.borderOn, 0);
  EXPECT_EQ(board.pieceStyle.border, 0);
  EXPECT_EQ(board.selectedStyle.border, 1);
  EXPECT_EQ(State(15) & MF_CHECKED, 0);
  // Checked before the second press, so that it counts the repaint of one command alone.
  EXPECT_EQ(platform::testing::RecordOf(CallKind::Invalidate).size(), 1u);
  Command(15);
  EXPECT_EQ(board.borderOn, 1);
  EXPECT_EQ(State(15) & MF_CHECKED, MF_CHECKED);

  platform::testing::ClearRecord();
  const BoardState before = board;
  Command(25);
  EXPECT_EQ(board.groupMove, 1);
  EXPECT_EQ(State(25) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(State(15) & MF_CHECKED, MF_CHECKED);
  EXPECT_TRUE(platform::testing::RecordOf(CallKind::Invalidate).empty()) << "Group Move repaints nothing";
  // Putting the old groupMove back into the copy makes the byte comparison cover the rest of the
  // board: a change to another field fails it.
  BoardState after = board;
  after.groupMove = before.groupMove;
  EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
  Command(25);
  EXPECT_EQ(board.groupMove, 0);
  EXPECT_EQ(State(25) & MF_CHECKED, 0);
}

TEST_F(Commands, InitialGathersPiecesAfterMovesTurnsAndFlips) {
  const ShapeSet start = board.pieces;
  // Sends the mouse messages straight to the window procedure, so the gestures don't depend on the
  // real pointer or the message queue.
  auto press = [](UINT message, int x, int y) { SendMessage(mainWindow, message, 0, MAKELPARAM(x, y)); };
  press(WM_LBUTTONDOWN, 40, 140);  // drag piece 0
  press(WM_MOUSEMOVE, 240, 190);
  press(WM_LBUTTONUP, 240, 190);
  press(WM_LBUTTONDOWN, 103, 150);  // flip piece 1 over its right edge
  press(WM_LBUTTONUP, 103, 150);
  // A double click reaches a window as down, up, double-click, up. The moves after it go from x 85
  // to 185, a sideways drag of 100 pixels.
  press(WM_RBUTTONDOWN, 85, 285);  // turn the square
  press(WM_RBUTTONUP, 85, 285);
  press(WM_RBUTTONDBLCLK, 85, 285);
  press(WM_MOUSEMOVE, 85, 285);
  press(WM_MOUSEMOVE, 185, 285);
  press(WM_RBUTTONUP, 185, 285);
  // Without this check the test would also pass if the gestures had moved nothing and Initial did
  // nothing.
  ASSERT_NE(std::memcmp(&board.pieces, &start, sizeof start), 0);
  Command(22);
  EXPECT_EQ(std::memcmp(&board.pieces, &start, sizeof start), 0);
}

TEST_F(Commands, ExitClosesTheEditFileTheLogAndTheWindow) {
  board.editFile = std::fopen("edit.gdb", "w+b");
  ASSERT_NE(board.editFile, nullptr);
  // Kept from before the command, so that the comparison below shows the same file still in place,
  // not just some file.
  std::FILE* playFile = board.playFile;
  EXPECT_EQ(Command(18), 0);
  EXPECT_EQ(board.editFile, nullptr);
  EXPECT_EQ(board.playFile, playFile) << "the play file stays open";
  EXPECT_EQ(logFile, nullptr);
  EXPECT_FALSE(IsWindow(mainWindow));
  MSG msg;
  // GetMessage answers false once it takes WM_QUIT, whose wParam holds the exit code.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, 0) << "the program's exit code";
}

TEST_F(Commands, IdentifiersWithoutAHandlerChangeNothing) {
  const BoardState before = board;
  // 0 lies below IDM_FIRST, 16 to 26 are gaps among the defined commands, 30 and 31 lie just above
  // IDM_LAST, 200 is past the commands from 100 up, and 0xFFFF is the largest 16-bit value.
  for (WPARAM id : {0, 16, 17, 20, 23, 26, 30, 31, 200, 0xFFFF}) {
    EXPECT_EQ(Command(id), 0);
    Paint();
  }
  EXPECT_EQ(std::memcmp(&board, &before, sizeof board), 0);
  EXPECT_TRUE(platform::testing::Record().empty());
}

// The marks and states of the menu's items after each command that sets
// them: 4 and 5 follow the play file, 15 and 25 their toggles, 21 nothing.
TEST_F(Commands, MenuItemStatesFollowTheirCommands) {
  struct Step {
    WPARAM command;
    UINT next, prev, border, solve, groupMove;
  };
  game_test::WriteRecords("edit.gdb", {game_test::MarkerRecord(300, 200)});
  // Two answers, one for New Edit File and one for Open Edit File, taken in the order of the
  // steps.
  platform::testing::AnswerFileDialogWith({"edit.gdb", "edit.gdb"});
  const UINT on = MF_CHECKED;
  // The steps build on each other, and each row gives the full state after its command. The second
  // 3 grays items 4 and 5 but leaves Border off and Group Move on, as earlier rows set them.
  const Step steps[] = {
      {3, MF_GRAYED, MF_GRAYED, on, 0, 0},  // close the play file
      {2, 0, 0, on, 0, 0},                  // open it again
      {6, 0, 0, on, 0, 0},                  // new edit file
      {8, 0, 0, on, 0, 0},                  // close it
      {7, 0, 0, on, 0, 0},                  // open an edit file
      {15, 0, 0, 0, 0, 0},                  // Border off
      {21, 0, 0, 0, 0, 0},                  // Solve
      {25, 0, 0, 0, 0, on},                 // Group Move on
      {3, MF_GRAYED, MF_GRAYED, 0, 0, on},  // close the play file
      {15, MF_GRAYED, MF_GRAYED, on, 0, on},
      {25, MF_GRAYED, MF_GRAYED, on, 0, 0},
  };
  for (const Step& step : steps) {
    Command(step.command);
    Paint();
    EXPECT_EQ(State(4), step.next) << "after " << step.command;
    EXPECT_EQ(State(5), step.prev) << "after " << step.command;
    EXPECT_EQ(State(15), step.border) << "after " << step.command;
    EXPECT_EQ(State(21), step.solve) << "after " << step.command;
    EXPECT_EQ(State(25), step.groupMove) << "after " << step.command;
  }
}

// The About box, shown modally by command 27, closes on OK and on Enter
// and stays on Escape and on a close request.
TEST_F(Commands, AboutBoxClosesOnOkAndEnterOnly) {
  for (const char* closer : {"OK", "Enter"}) {
    // These start false, so the test also fails if the dialog never comes up and the hook never
    // runs.
    bool stayedOnEscape = false;
    bool stayedOnClose = false;
    bool hasTexts = false;
    // Command 27 returns only when the box has ended, so the keys and clicks must come from this
    // hook while it is up.
    onDialog = [&](HWND dialog) {
      HWND okButton = GetDlgItem(dialog, IDOK);
      ASSERT_NE(okButton, nullptr);
      auto* ok = static_cast<QPushButton*>(okButton->frame);
      hasTexts = ok->text() == "OK" && ok->isDefault();
      QTest::keyClick(ok, Qt::Key_Escape);
      // Messages are pumped before looking, so that a close still waiting in the queue would show.
      platform::testing::PumpMessages();
      stayedOnEscape = IsWindow(dialog) && IsWindowVisible(dialog);
      dialog->frame->close();
      platform::testing::PumpMessages();
      stayedOnClose = IsWindow(dialog) && IsWindowVisible(dialog);
      if (std::strcmp(closer, "OK") == 0) {
        ok->click();
      } else {
        // Enter works through the default button, which is why isDefault is checked above.
        QTest::keyClick(ok, Qt::Key_Return);
      }
      platform::testing::PumpMessages();
    };
    EXPECT_EQ(Command(27), 0);
    EXPECT_TRUE(hasTexts);
    EXPECT_TRUE(stayedOnEscape) << closer;
    EXPECT_TRUE(stayedOnClose) << closer;
    EXPECT_TRUE(IsWindow(mainWindow)) << "the game goes on";
  }
}

TEST_F(Commands, InformationBoxesShowTheirWholeTextEveryTime) {
  for (int round = 0; round < 2; ++round) {
    Command(28);
    Command(29);
  }
  ASSERT_EQ(boxes.size(), 4u);
  // Each round adds the Ombudsman box and then the Support box, so even indexes hold the first and
  // odd ones the second. The exact sizes catch a text cut short.
  for (int i = 0; i < 4; i += 2) {
    EXPECT_EQ(boxes[i].caption, "Ombudsman Statement");
    EXPECT_EQ(boxes[i].text.size(), 591u);
    EXPECT_EQ(boxes[i].type, 0);
    EXPECT_EQ(boxes[i + 1].caption, "Product Support");
    EXPECT_EQ(boxes[i + 1].text.size(), 213u);
  }
  EXPECT_EQ(boxes[0].text, boxes[2].text);
  EXPECT_EQ(boxes[1].text, boxes[3].text);
}

TEST_F(Commands, HelpOpensTheFileAtItsContentsOrSaysItIsMissing) {
  Command(19);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Message");
  EXPECT_NE(boxes[0].text.find("tgwhlpu.hlp"), std::string::npos);
  EXPECT_TRUE(IsWindow(mainWindow));

  // The first try ran without the help file in the working folder; with the copy there, the second
  // must add no box.
  ASSERT_TRUE(QFile::copy(QString(TGW_SOURCE_DIR) + "/data/tgwhlpu.hlp", "tgwhlpu.hlp"));
  Command(19);
  EXPECT_EQ(boxes.size(), 1u);
  ASSERT_NE(platform::testing::HelpWindow(), nullptr);
  const auto help = platform::testing::RecordOf(CallKind::Help);
  // The failed try is recorded too, so the call that opened the file is at index 1.
  ASSERT_EQ(help.size(), 2u);
  EXPECT_EQ(help[1].text, "tgwhlpu.hlp");
  EXPECT_EQ(help[1].flags, HELP_CONTENTS);
}

}  // namespace
