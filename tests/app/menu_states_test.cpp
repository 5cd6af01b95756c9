// The menu items' states and marks after the commands that set them.
#include <gtest/gtest.h>

#include "app/shell.h"
#include "tests/support/game.h"

namespace {

class MenuStates : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game_test::WriteRecords("tgwsets.gdb", {game_test::MarkerRecord(300, 200)});
    StartGame();
    Paint();
  }

  UINT State(UINT id) const { return GetMenuState(GetMenu(mainWindow), id, MF_BYCOMMAND); }
};

// The marks and states of the menu's items after each command that sets
// them: 4 and 5 follow the play file, 15 and 25 their toggles, 21 nothing.
TEST_F(MenuStates, FollowTheirCommands) {
  struct Step {
    WPARAM command;
    UINT next, prev, border, solve, groupMove;
  };
  game_test::WriteRecords("edit.gdb", {game_test::MarkerRecord(300, 200)});
  platform::testing::AnswerFileDialogWith({"edit.gdb", "edit.gdb"});
  const UINT on = MF_CHECKED;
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

}  // namespace
