// SPDX-License-Identifier: MIT
// The menu states and the two buttons as the file commands set them: the
// EnableMenuItem calls each command makes (whether or not the identifier
// has an item), and the buttons' states after it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/model/files.h"

namespace {

using platform::testing::CallKind;
using platform::testing::RecordOf;

constexpr UINT E = MF_ENABLED;
constexpr UINT G = MF_GRAYED;

struct StateStep {
  WPARAM command;
  const char* answer;  // for the file dialog, if the command asks
  std::map<UINT, UINT> menu;
  bool next;
  bool prev;
};

class States : public game_test::GameTest {};

TEST_F(States, EachCommandSetsItsRowOfTheTable) {
  game_test::WriteRecords("tgwsets.gdb",
                          {game_test::MarkerRecord(300, 200), game_test::MarkerRecord(400, 200)});
  game_test::WriteRecords("edit.gdb", {game_test::MarkerRecord(300, 300), game_test::MarkerRecord(400, 300)});
  StartGame();

  const std::map<UINT, UINT> none;
  const std::map<UINT, UINT> open = {{3, E}, {4, E}, {5, E},  {1, G},  {6, G}, {7, G},
                                     {8, G}, {9, G}, {10, G}, {11, G}, {12, G}};
  const std::map<UINT, UINT> close = {{1, E}, {6, E}, {7, E}, {3, G}, {4, G}, {5, G}};
  const std::map<UINT, UINT> newEdit = {{8, E}, {9, E}, {10, E}, {11, E}, {12, E}, {6, G}, {7, G}};
  const std::map<UINT, UINT> openEdit = {{8, E}, {9, E}, {10, E}, {11, E}, {12, E}, {1, G}, {6, G}, {7, G}};
  const std::map<UINT, UINT> closeEdit = {{1, E},  {6, E},  {7, E},  {8, G}, {9, G},
                                          {10, G}, {11, G}, {12, G}, {13, G}};
  const StateStep steps[] = {
      {3, nullptr, close, false, false},
      {2, nullptr, open, true, false},  // the Next it sends disables Prev
      {4, nullptr, none, true, true},
      {4, nullptr, none, false, true},  // past the end
      {5, nullptr, none, true, true},
      {5, nullptr, none, true, false},  // before the start
      {1, "", none, true, false},       // cancelled
      {1, "edit.gdb", open, true, false},
      {6, "edit.gdb", newEdit, false, false},
      {8, nullptr, closeEdit, false, false},
      {7, "edit.gdb", openEdit, true, false},
      {9, nullptr, none, true, false},
      {10, nullptr, none, true, false},
      {11, nullptr, none, true, false},
      {12, nullptr, none, true, false},
      {13, nullptr, none, true, false},
      {14, nullptr, none, true, false},
      {24, "tgwsets.gdb", none, true, false},
      {7, "", none, true, false},      // cancelled
      {4, nullptr, none, true, true},  // the play file is still open
      {8, nullptr, closeEdit, false, true},
      {3, nullptr, close, false, false},
  };
  for (const StateStep& step : steps) {
    SCOPED_TRACE("command " + std::to_string(step.command));
    platform::testing::ClearRecord();
    if (step.answer) platform::testing::AnswerFileDialogWith({step.answer});
    Command(step.command);

    std::map<UINT, UINT> menu;
    const auto calls = RecordOf(CallKind::MenuEnable);
    for (const auto& call : calls) menu[call.id] = call.flags;
    EXPECT_EQ(menu, step.menu);
    EXPECT_EQ(calls.size(), step.menu.size());  // each identifier once
    EXPECT_EQ(IsWindowEnabled(nextButton) != FALSE, step.next);
    EXPECT_EQ(IsWindowEnabled(prevButton) != FALSE, step.prev);
    // The menu's own items follow what was set.
    for (UINT item : {4, 5}) {
      if (step.menu.count(item)) {
        EXPECT_EQ(GetMenuState(GetMenu(mainWindow), item, MF_BYCOMMAND) & MF_GRAYED, step.menu.at(item));
      }
    }
  }
}

// fileMode follows the commands that change it, and only those.
TEST_F(States, FileModeFollowsItsCommands) {
  game_test::WriteRecords("tgwsets.gdb", {game_test::MarkerRecord(300, 200)});
  game_test::WriteRecords("edit.gdb", {game_test::MarkerRecord(300, 300)});
  StartGame();
  struct ModeStep {
    WPARAM command;
    const char* answer;
    std::uint8_t mode;
  };
  const ModeStep steps[] = {
      {3, nullptr, kFileNone},    {2, nullptr, kFilePlay},  {6, "edit.gdb", kFileEdit},
      {8, nullptr, kFileEdit},    {2, nullptr, kFilePlay},  {7, "edit.gdb", kFileEdit},
      {1, "edit.gdb", kFilePlay}, {10, nullptr, kFileEdit}, {3, nullptr, kFileNone},
      {11, nullptr, kFileEdit},   {4, nullptr, kFileEdit},  {9, nullptr, kFileEdit},
  };
  for (const ModeStep& step : steps) {
    SCOPED_TRACE("command " + std::to_string(step.command));
    if (step.answer) platform::testing::AnswerFileDialogWith({step.answer});
    Command(step.command);
    EXPECT_EQ(board.fileMode, step.mode);
  }
}

}  // namespace
