// SPDX-License-Identifier: MIT
// The ways a player reaches the game's commands and puzzles, through the
// real window procedure and real files: the menu items of every command
// and their states, another puzzle set played in one step, a piece turned
// by the mouse wheel, the puzzle chooser and the count of a set's solves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "app/status.h"
#include "geometry/rotate.h"
#include "model/puzzlename.h"
#include "platform/internal.h"
#include "resources/commandids.h"
#include "tests/model/files.h"

namespace {

using platform::testing::CallKind;

constexpr UINT E = MF_ENABLED;
constexpr UINT G = MF_GRAYED;
constexpr long kRecord = static_cast<long>(kRecordSize);

ShapeSet Named(int x, int y, const char* name) {
  ShapeSet record = game_test::MarkerRecord(x, y);
  SetPuzzleName(record, name);
  return record;
}

std::vector<ShapeSet> ShippedSet(std::size_t count) {
  const file_test::Bytes bytes = game_test::ReadFileBytes(TGW_SOURCE_DIR "/data/tgwsets.gdb");
  std::vector<ShapeSet> records;
  for (std::size_t r = 0; r < count && (r + 1) * kRecordSize <= bytes.size(); ++r)
    records.push_back(file_test::RecordOf(bytes, r));
  return records;
}

GeoPoint At(double x, double y) {
  GeoPoint point{};
  point.x = x;
  point.y = y;
  return point;
}

bool SameShape(const Shape& a, const Shape& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The centre of a polygon's area, as a player would aim at a piece.
POINT Inside(const Shape& shape) {
  double x = 0, y = 0;
  for (int i = 0; i < shape.count; ++i) {
    x += shape.vertices[i].x;
    y += shape.vertices[i].y;
  }
  return POINT{static_cast<std::int16_t>(std::lround(x / shape.count)),
               static_cast<std::int16_t>(std::lround(y / shape.count))};
}

class Playable : public game_test::GameTest {
 protected:
  UINT State(UINT id) const { return GetMenuState(GetMenu(mainWindow), id, MF_BYCOMMAND); }
  std::string Line() const {
    char text[512];
    GetWindowText(statusLine, text, sizeof text);
    return text;
  }
  LRESULT SendWheel(int delta, int x, int y) {
    return SendMessage(mainWindow, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<std::int16_t>(delta)),
                       MAKELPARAM(x, y));
  }
  // Opens the Game menu as a player does, and closes it again.
  void OpenGameMenu() {
    auto* game = qobject_cast<QMenu*>(GetMenu(mainWindow)->items.at(IDM_NEXT).action->parent());
    ASSERT_NE(game, nullptr);
    game->popup(QPoint(0, 0));
    game->hide();
  }
  // Runs the chooser with hook, which must end it.
  void Choose(std::function<void(QDialog*, QListView*)> hook) {
    bool ran = false;
    platform::testing::SetChooserHook([&](QWidget* chooser) {
      ran = true;
      auto* dialog = qobject_cast<QDialog*>(chooser);
      auto* list = chooser->findChild<QListView*>();
      ASSERT_NE(list, nullptr);
      hook(dialog, list);
      if (dialog->isVisible()) dialog->reject();
    });
    Command(IDM_CHOOSEPUZZLE);
    platform::testing::SetChooserHook(nullptr);
    EXPECT_TRUE(ran) << "the chooser came up";
  }
};

TEST_F(Playable, EveryCommandHasAMenuItemAndTheOldItemsStayInPlace) {
  game_test::WriteRecords("tgwsets.gdb", {game_test::MarkerRecord(300, 200)});
  StartGame();
  for (UINT id : {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 24, 100, 101})
    EXPECT_NE(State(id), 0xFFFF) << "an item for " << id;
  QStringList bar;
  for (QAction* popup : GetMenu(mainWindow)->bar->actions()) bar << popup->text();
  EXPECT_EQ(bar, QStringList({"&Game", "&View", "&Puzzle", "&Configure", "&Editor", "&Help"}));
  // The Game menu's old items keep their order; the new ones come between.
  QStringList game;
  for (QAction* item :
       qobject_cast<QMenu*>(GetMenu(mainWindow)->items.at(IDM_NEXT).action->parent())->actions())
    if (!item->isSeparator()) game << item->text();
  EXPECT_EQ(game, QStringList({"&Next", "&Prev", "C&hoose Puzzle...", "Play &Another Set...", "&Open Set...",
                               "&Reopen Set", "C&lose Set", "E&xit"}));
  for (const auto& [id, item] : GetMenu(mainWindow)->items) {
    EXPECT_TRUE(item.action->shortcut().isEmpty()) << "no accelerator for " << id;
  }
}

// Each identifier's item follows the menu-state table of the file commands,
// from the state the start left.
TEST_F(Playable, ItemsFollowTheTableAfterEachOpeningAndClosing) {
  game_test::WriteRecords("tgwsets.gdb", {game_test::MarkerRecord(300, 200)});
  game_test::WriteRecords("edit.gdb", {game_test::MarkerRecord(300, 300)});
  StartGame();
  const std::map<WPARAM, std::map<UINT, UINT>> table = {
      {2, {{3, E}, {4, E}, {5, E}, {1, G}, {6, G}, {7, G}, {8, G}, {9, G}, {10, G}, {11, G}, {12, G}}},
      {3, {{1, E}, {6, E}, {7, E}, {3, G}, {4, G}, {5, G}}},
      {6, {{8, E}, {9, E}, {10, E}, {11, E}, {12, E}, {6, G}, {7, G}}},
      {7, {{8, E}, {9, E}, {10, E}, {11, E}, {12, E}, {1, G}, {6, G}, {7, G}}},
      {8, {{1, E}, {6, E}, {7, E}, {8, G}, {9, G}, {10, G}, {11, G}, {12, G}}},
  };
  std::map<UINT, UINT> expected = {{2, E}, {24, E}};
  for (const auto& [id, state] : table.at(2)) expected[id] = state;
  for (WPARAM command : {3, 2, 6, 8, 7, 8, 3, 2}) {
    SCOPED_TRACE("after command " + std::to_string(command));
    platform::testing::AnswerFileDialogWith({"edit.gdb"});
    Command(command);
    for (const auto& [id, state] : table.at(command)) expected[id] = state;
    for (const auto& [id, state] : expected) {
      EXPECT_EQ(State(id) & MF_GRAYED, state) << "item " << id;
      EXPECT_EQ(GetMenu(mainWindow)->items.at(id).action->isEnabled(), state == E) << "item " << id;
    }
  }
}

// Another set can always be chosen outside the editor; the chooser needs a
// play file in play mode. Both are set as the menu opens.
TEST_F(Playable, NewItemsFollowTheBoardWhenTheMenuOpens) {
  game_test::WriteRecords("tgwsets.gdb", {game_test::MarkerRecord(300, 200)});
  game_test::WriteRecords("edit.gdb", {game_test::MarkerRecord(300, 300)});
  StartGame();
  struct Step {
    WPARAM command;
    UINT playSet, chooser;
  };
  const Step steps[] = {{22, E, E}, {3, E, G}, {2, E, E}, {6, G, G}, {8, E, G},
                        {2, E, E},  {7, G, G}, {8, E, G}, {3, E, G}};
  for (const Step& step : steps) {
    SCOPED_TRACE("after command " + std::to_string(step.command));
    platform::testing::AnswerFileDialogWith({"edit.gdb"});
    Command(step.command);
    OpenGameMenu();
    EXPECT_EQ(State(IDM_PLAYSET) & MF_GRAYED, step.playSet);
    EXPECT_EQ(State(IDM_CHOOSEPUZZLE) & MF_GRAYED, step.chooser);
  }
  std::filesystem::remove("tgwsets.gdb");
  std::filesystem::remove("edit.gdb");
  Command(2);  // play mode, no file
  OpenGameMenu();
  EXPECT_EQ(State(IDM_CHOOSEPUZZLE) & MF_GRAYED, G);
}

TEST_F(Playable, AnotherSetIsPlayedInOneStepAndACancelChangesNothing) {
  game_test::WriteRecords("tgwsets.gdb", {Named(300, 200, "First"), Named(320, 200, "Second")});
  game_test::WriteRecords("other.gdb", {Named(400, 300, "Other"), Named(420, 300, "More")});
  StartGame();
  Command(4);

  platform::testing::AnswerFileDialogWith({""});
  const BoardState before = board;
  const long position = std::ftell(board.playFile);
  platform::testing::ClearRecord();
  Command(IDM_PLAYSET);
  EXPECT_EQ(std::memcmp(&board, &before, sizeof board), 0) << "a cancel changes nothing";
  EXPECT_EQ(std::ftell(board.playFile), position);
  EXPECT_TRUE(platform::testing::RecordOf(CallKind::MenuEnable).empty());
  ASSERT_EQ(platform::testing::FileDialogsSeen().size(), 1u);
  EXPECT_TRUE(platform::testing::FileDialogsSeen()[0].mustExist);

  platform::testing::AnswerFileDialogWith({(file_test::Dir() / "other.gdb").string()});
  platform::testing::ClearRecord();
  Command(IDM_PLAYSET);
  EXPECT_EQ(board.fileMode, kFilePlay);
  EXPECT_EQ(file_test::BytesOf(board.puzzle), file_test::BytesOf(Named(400, 300, "Other")));
  EXPECT_EQ(std::ftell(board.playFile), kRecord);
  EXPECT_EQ(Line(), "Puzzle 1 of 2 - Other");
  // The menu states of a close and then an open, in that order.
  std::vector<UINT> ids;
  for (const auto& call : platform::testing::RecordOf(CallKind::MenuEnable)) ids.push_back(call.id);
  EXPECT_EQ(ids, (std::vector<UINT>{1, 6, 7, 3, 4, 5, 3, 4, 5, 1, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_TRUE(IsWindowEnabled(nextButton));
  EXPECT_FALSE(IsWindowEnabled(prevButton));
  Command(4);
  EXPECT_EQ(Line(), "Puzzle 2 of 2 - More");

  // With an edit file open the editor keeps the window: nothing is asked.
  platform::testing::AnswerFileDialogWith({"other.gdb", (file_test::Dir() / "tgwsets.gdb").string()});
  Command(7);
  Command(IDM_PLAYSET);
  EXPECT_EQ(platform::testing::FileDialogAnswersLeft(), 1u);
  EXPECT_EQ(board.fileMode, kFileEdit);
}

class WheelTurns : public Playable {
 protected:
  void SetUp() override {
    Playable::SetUp();
    game_test::WriteRecords("tgwsets.gdb", {game_test::MarkerRecord(400, 200)});
    StartGame();
    Paint();
  }
  static constexpr int kSquare = 5;  // (60, 260) to (110, 310)
};

TEST_F(WheelTurns, ANotchTurnsThePieceByAnEighthAboutItsCentreEachWay) {
  const ShapeSet start = board.pieces;
  struct Case {
    int delta;
    double angle;  // clockwise on screen
  };
  for (const Case& c : {Case{-WHEEL_DELTA, std::numbers::pi / 4}, Case{WHEEL_DELTA, -std::numbers::pi / 4}}) {
    SCOPED_TRACE(c.delta);
    board.pieces = start;
    platform::testing::ClearRecord();
    EXPECT_EQ(SendWheel(c.delta, 85, 285), 0);
    Shape expected = start.shapes[kSquare];
    RotateShape(expected, At(85, 285), c.angle);
    EXPECT_TRUE(SameShape(board.pieces.shapes[kSquare], expected));
    // The top left corner, 25 * sqrt 2 from the centre, goes straight up
    // (clockwise) or straight left.
    const double reach = 25 * std::numbers::sqrt2;
    const GeoPoint corner = board.pieces.shapes[kSquare].vertices[0];
    EXPECT_NEAR(corner.x, c.delta < 0 ? 85 : 85 - reach, 1e-9);
    EXPECT_NEAR(corner.y, c.delta < 0 ? 285 - reach : 285, 1e-9);
    for (int k = 0; k < 7; ++k) {
      if (k != kSquare) {
        EXPECT_TRUE(SameShape(board.pieces.shapes[k], start.shapes[k])) << k;
      }
    }
    EXPECT_EQ(platform::testing::RecordOf(CallKind::Invalidate).size(), 2u) << "old and new place";
  }
}

// Eight notches, or any turns that add up to none, give back the very
// coordinates: about a centre that is no whole pixel, after a drag too.
TEST_F(WheelTurns, TurnsThatAddUpToNoneGiveTheExactCoordinatesBack) {
  SendMessage(mainWindow, WM_LBUTTONDOWN, 0, MAKELPARAM(40, 140));  // the large triangle, moved
  SendMessage(mainWindow, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(243, 171));
  SendMessage(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(243, 171));
  const ShapeSet start = board.pieces;
  const POINT at = Inside(start.shapes[0]);
  const std::vector<std::vector<int>> runs = {std::vector<int>(8, -WHEEL_DELTA),
                                              std::vector<int>(8, WHEEL_DELTA),
                                              {120, 120, 120, -120, -120, -120},
                                              std::vector<int>(16, -WHEEL_DELTA),
                                              {-360, 120, 240, -480, 480}};
  for (const std::vector<int>& run : runs) {
    bool movedOnTheWay = false;
    for (int delta : run) {
      SendWheel(delta, at.x, at.y);
      movedOnTheWay |= !SameShape(board.pieces.shapes[0], start.shapes[0]);
    }
    EXPECT_TRUE(movedOnTheWay);
    EXPECT_EQ(std::memcmp(&board.pieces, &start, sizeof start), 0) << "after " << run.size() << " turns";
  }
}

// Small deltas add up to a notch; the wheel turns nothing over no piece and
// nothing while a button is held.
TEST_F(WheelTurns, PartsOfANotchAddUpAndTheWheelTurnsNothingElse) {
  const ShapeSet start = board.pieces;
  SendWheel(-40, 85, 285);
  SendWheel(-40, 85, 285);
  EXPECT_EQ(std::memcmp(&board.pieces, &start, sizeof start), 0);
  SendWheel(-40, 85, 285);
  Shape expected = start.shapes[kSquare];
  RotateShape(expected, At(85, 285), std::numbers::pi / 4);
  EXPECT_TRUE(SameShape(board.pieces.shapes[kSquare], expected));
  // The turned square's centre is level with two of its corners, and still
  // over it.
  SendWheel(-WHEEL_DELTA, 85, 285);
  Shape quarter = start.shapes[kSquare];
  RotateShape(quarter, At(85, 285), std::numbers::pi / 2);
  EXPECT_TRUE(SameShape(board.pieces.shapes[kSquare], quarter));
  board.pieces = start;

  Paint();
  const BoardState before = board;
  platform::testing::ClearRecord();
  for (int delta : {WHEEL_DELTA, -WHEEL_DELTA, 3 * WHEEL_DELTA}) SendWheel(delta, 500, 100);  // on no piece
  EXPECT_EQ(std::memcmp(&board, &before, sizeof board), 0);
  SendMessage(mainWindow, WM_LBUTTONDOWN, 0, MAKELPARAM(85, 285));
  const BoardState pressed = board;
  SendWheel(-WHEEL_DELTA, 85, 285);
  EXPECT_EQ(std::memcmp(&board, &pressed, sizeof board), 0) << "a button is held";
  SendMessage(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(85, 285));
  EXPECT_TRUE(SameShape(board.pieces.shapes[kSquare], start.shapes[kSquare]));
  EXPECT_TRUE(platform::testing::RecordOf(CallKind::Invalidate).empty());
  SendWheel(-WHEEL_DELTA, 85, 285);
  EXPECT_TRUE(SameShape(board.pieces.shapes[kSquare], expected)) << "after the release it turns again";
}

// The toolkit's wheel on the board arrives as the message, fine steps too.
TEST_F(WheelTurns, TheToolkitsWheelReachesTheWindow) {
  const ShapeSet start = board.pieces;
  QWidget* client = mainWindow->client;
  for (int part = 0; part < 4; ++part) {
    QWheelEvent event(QPointF(85, 285), client->mapToGlobal(QPointF(85, 285)), QPoint(0, -3), QPoint(0, -30),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(client, &event);
  }
  Paint();
  Shape expected = start.shapes[kSquare];
  RotateShape(expected, At(85, 285), std::numbers::pi / 4);
  EXPECT_TRUE(SameShape(board.pieces.shapes[kSquare], expected));
}

// A turn by the wheel is put down at once: the solved check follows it, and
// the solve shows at a glance with the set's count.
TEST_F(Playable, AWheelTurnThatSolvesIsSeenWithTheSetsCount) {
  const std::vector<ShapeSet> records = ShippedSet(3);
  ASSERT_EQ(records.size(), 3u);
  game_test::WriteRecords("tgwsets.gdb", records);
  StartGame();
  boxes.clear();  // the logo's, for the bitmaps this folder lacks
  board.pieces = records[0];
  const POINT at = Inside(records[0].shapes[0]);
  SendWheel(WHEEL_DELTA, at.x, at.y);
  EXPECT_EQ(Line().find("solved"), std::string::npos) << Line();
  EXPECT_FALSE(platform::testing::TextEmphasized(statusLine));
  SendWheel(-WHEEL_DELTA, at.x, at.y);
  char name[kMaxPuzzleName + 1];
  ASSERT_EQ(PuzzleName(records[0], name, sizeof name), 1);
  EXPECT_EQ(Line(), std::string("\u2713 Puzzle 1 of 3 - ") + name + " - solved! - 1 of 3 solved");
  EXPECT_TRUE(platform::testing::TextEmphasized(statusLine));
  EXPECT_TRUE(boxes.empty()) << "no box for a solve";
  Command(4);
  EXPECT_EQ(Line().find("solved"), std::string::npos) << Line();
  EXPECT_FALSE(platform::testing::TextEmphasized(statusLine));

  // The chooser counts it and starts on the next puzzle not solved.
  Command(5);
  Choose([&](QDialog* dialog, QListView* list) {
    EXPECT_EQ(dialog->findChild<QLabel*>()->text(), "1 of 3 solved");
    EXPECT_EQ(list->currentIndex().row(), 1);
  });
  Command(4);
  board.pieces = records[1];
  SendMessage(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(600, 400));
  EXPECT_NE(Line().find(" - 2 of 3 solved"), std::string::npos) << Line();
}

class Chooser : public Playable {
 protected:
  void SetUp() override {
    Playable::SetUp();
    const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Bell", "Hotel"};
    for (int r = 0; r < 8; ++r) records.push_back(Named(300 + 10 * r, 200, names[r]));
    game_test::WriteRecords("tgwsets.gdb", records);
    StartGame();
  }
  std::vector<ShapeSet> records;
};

// The fifth puzzle chosen shows as Next shows it; Next and Prev go on from it.
TEST_F(Chooser, TheChosenPuzzleIsShownAsNextWouldShowItAndPlayGoesOn) {
  EnableWindow(nextButton, FALSE);
  Choose([](QDialog*, QListView* list) {
    EXPECT_EQ(list->currentIndex().row(), 0) << "the first not solved";
    for (int i = 0; i < 4; ++i) QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 4);
    QTest::keyClick(list, Qt::Key_Return);
  });
  EXPECT_EQ(file_test::BytesOf(board.puzzle), file_test::BytesOf(records[4]));
  EXPECT_EQ(std::ftell(board.playFile), 5 * kRecord);
  EXPECT_EQ(Line(), "Puzzle 5 of 8 - Echo");
  EXPECT_TRUE(IsWindowEnabled(nextButton));
  EXPECT_TRUE(IsWindowEnabled(prevButton));
  Command(4);
  EXPECT_EQ(file_test::BytesOf(board.puzzle), file_test::BytesOf(records[5]));
  Command(5);
  Command(5);
  EXPECT_EQ(file_test::BytesOf(board.puzzle), file_test::BytesOf(records[3]));

  // The first puzzle chosen: nothing before it, as after an open.
  Choose([](QDialog*, QListView* list) {
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Enter);
  });
  EXPECT_EQ(file_test::BytesOf(board.puzzle), file_test::BytesOf(records[0]));
  EXPECT_FALSE(IsWindowEnabled(prevButton));
}

TEST_F(Chooser, KeysAndNamesMoveTheSelectionAndACancelChangesNothing) {
  Command(4);
  Command(4);
  const BoardState before = board;
  const long position = std::ftell(board.playFile);
  Choose([](QDialog* dialog, QListView* list) {
    EXPECT_EQ(dialog->findChild<QLabel*>()->text(), "0 of 8 solved");
    EXPECT_EQ(list->currentIndex().row(), 2) << "the one shown, not solved";
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->currentIndex().row(), 7);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentIndex().row(), 6);
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_PageDown);
    EXPECT_GT(list->currentIndex().row(), 0);
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClicks(list, "b");
    EXPECT_EQ(list->currentIndex().row(), 1) << "Bravo";
    QTest::keyClicks(list, "b");
    EXPECT_EQ(list->currentIndex().row(), 6) << "Bell, the next b";
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(list, "ho");
    EXPECT_EQ(list->currentIndex().row(), 7) << "Hotel";
    // Each entry shows its silhouette.
    const QImage shown = list->viewport()->grab().toImage();
    int magenta = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) magenta += shown.pixel(x, y) == 0xFFFF00FFu;
    EXPECT_GT(magenta, 100);
    QTest::keyClick(list, Qt::Key_Escape);
  });
  EXPECT_EQ(std::memcmp(&board, &before, sizeof board), 0);
  EXPECT_EQ(std::ftell(board.playFile), position);
}

// A set of 100 000 records (a sparse file) lists them all, from a double
// click at the end as anywhere.
TEST_F(Chooser, AHundredThousandRecordsAreListed) {
  game_test::WriteRecords("big.gdb", {records[0]});
  ASSERT_EQ(::truncate("big.gdb", 100000 * kRecord), 0);
  platform::testing::AnswerFileDialogWith({(file_test::Dir() / "big.gdb").string()});
  Command(IDM_PLAYSET);
  Choose([](QDialog* dialog, QListView* list) {
    EXPECT_EQ(dialog->findChild<QLabel*>()->text(), "0 of 100000 solved");
    EXPECT_EQ(list->model()->rowCount(), 100000);
    QTest::keyClick(list, Qt::Key_End);
    const QModelIndex last = list->currentIndex();
    EXPECT_EQ(last.row(), 99999);
    const QPoint at = list->visualRect(last).center();
    // A double click as the toolkit delivers it: press, release, double
    // click, release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
      const bool down = type != QEvent::MouseButtonRelease;
      QMouseEvent click(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                        down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(list->viewport(), &click);
    }
  });
  EXPECT_EQ(std::ftell(board.playFile), 100000 * kRecord);
  EXPECT_EQ(Line(), "Puzzle 100000 of 100000");
}

}  // namespace
