// SPDX-License-Identifier: MIT
// Pointer paths replayed twice: once an event at a time with a paint after
// each, and once in time through the message loop, paced to the display's
// frame:
// the moves reach the window procedure one by one either way, so every
// gesture must end with the Shapes in exactly the same place, and the
// client area must show exactly the same pixels.
#include <gtest/gtest.h>

#include <QTimer>
#include <cstring>
#include <vector>

#include "app/mainwnd.h"
#include "platform/internal.h"
#include "resources/commandids.h"
#include "tests/interaction/gesture_fixture.h"

namespace gesture_test {
namespace {

// One input event as the loop gets it, and the time until the next one.
struct Event {
  UINT message;
  int x, y;
  int gapUs;
};

// A recorded path: a press (or double-click), moves by these steps, a
// release. A step's gap is the time before the next event; pauses longer
// than a frame come in between, after which a move paints at once.
struct Path {
  const char* name;
  bool borderOff;  // the selected piece alone keeps its outline: it shows the release
  bool groupMove;
  bool doubleClick;
  Button button;
  int x, y;
  std::vector<Event> moves;  // x and y relative to the event before
};

std::vector<Event> Wiggle(int n, int gapUs, int pauseEvery) {
  // Deterministic but irregular steps, some of them 0, some back again.
  std::vector<Event> moves;
  for (int i = 0; i < n; ++i) {
    const int dx = ((i * 7) % 11) - 5, dy = ((i * 5) % 7) - 3;
    const bool pause = pauseEvery > 0 && i % pauseEvery == pauseEvery - 1;
    moves.push_back({WM_MOUSEMOVE, dx, dy, pause ? 40000 : gapUs});
  }
  return moves;
}

std::vector<Event> Turns(int n, int gapUs) {
  // Sideways swings of growing and shrinking width, with vertical jitter.
  std::vector<Event> moves;
  for (int i = 0; i < n; ++i) {
    const int width = 3 + (i * 13) % 29;
    moves.push_back({WM_MOUSEMOVE, i % 2 ? -width : width + 1, (i % 3) - 1, gapUs});
  }
  return moves;
}

class PacingTest : public GestureTest {
 protected:
  struct Outcome {
    BoardState start;
    BoardState board;
    platform::testing::Image image;
    int paints = 0;
    int moves = 0;
  };

  // The game with a silhouette to drag, in the test's folder.
  void SetUp() override {
    GameTest::SetUp();
    if (HasFatalFailure()) return;
    game_test::WriteRecords("tgwsets.gdb", {TwoShapeSilhouette()});
    StartGame();
  }

  void TearDown() override {
    platform::testing::PacePaints(true);
    GameTest::TearDown();
  }

  static LRESULT Counting(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) ++current->paints;
    if (message == WM_MOUSEMOVE) ++current->moves;
    return WNDPROC(hwnd, message, wParam, lParam);
  }

  void Post(UINT message, int x, int y, WPARAM keys) {
    platform::Post(MSG{mainWindow,
                       message,
                       keys,
                       MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)),
                       0,
                       {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}});
  }

  static bool Held(UINT message) {
    return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
  }

  // Runs the path one event at a time with a paint after each, unpaced; or
  // paced, through the program's own loop, waiting as it waits, each event
  // posted at its time as the pointer's reader posts it.
  Outcome Replay(const Path& path, bool paced) {
    Outcome outcome;
    current = &outcome;
    platform::testing::PacePaints(paced);
    Paint();
    platform::Lookup(mainWindow)->proc = Counting;
    if (path.borderOff) Command(IDM_BORDER);
    if (path.groupMove) Command(IDM_GROUPMOVE);
    Paint();
    outcome.start = board;

    std::vector<std::pair<int, Event>> timed;  // absolute times in ms, positions
    int at = 0, x = path.x, y = path.y;
    const WPARAM keys = path.button.keys;
    timed.push_back({at, {path.button.down, x, y, 0}});
    if (path.doubleClick) {
      timed.push_back({at, {path.button.up, x, y, 0}});
      timed.push_back({at, {path.button.doubleClick, x, y, 0}});
    }
    at += 2;
    for (const Event& move : path.moves) {
      x += move.x;
      y += move.y;
      timed.push_back({at, {move.message, x, y, 0}});
      at += move.gapUs / 1000;
    }
    timed.push_back({at, {path.button.up, x, y, 0}});

    if (!paced) {
      // The reference: each event handled, and its paint made, before the
      // next comes, whatever the timing.
      for (const auto& [when, event] : timed) {
        Post(event.message, event.x, event.y, Held(event.message) ? keys : 0);
        Paint();
      }
    } else {
      bool done = false;
      for (std::size_t i = 0; i < timed.size(); ++i) {
        const auto [when, event] = timed[i];
        const bool last = i + 1 == timed.size();
        QTimer::singleShot(when, Qt::PreciseTimer, [this, event, keys, last, &done] {
          Post(event.message, event.x, event.y, Held(event.message) ? keys : 0);
          if (last) done = true;
        });
      }
      while (!done || !platform::QueueEmpty() || platform::PaintPending()) platform::RunOneMessage(true);
    }
    outcome.board = board;
    outcome.image = platform::testing::CaptureClient(mainWindow);
    current = nullptr;
    return outcome;
  }

  // The game afresh, so that each replay starts from the same board.
  void Restart() {
    GameTest::TearDown();
    SetUp();
  }

  // The path once as the loop paints it unpaced, then afresh, paced.
  void Compare(const Path& path) {
    SCOPED_TRACE(path.name);
    Restart();
    const Outcome unpaced = Replay(path, false);
    Restart();
    const Outcome paced = Replay(path, true);
    EXPECT_EQ(paced.moves, unpaced.moves);
    EXPECT_EQ(0, std::memcmp(&paced.board.pieces, &unpaced.board.pieces, sizeof(ShapeSet)));
    EXPECT_EQ(0, std::memcmp(&paced.board.puzzle, &unpaced.board.puzzle, sizeof(ShapeSet)));
    const double pacedHit[2] = {paced.board.hitPoint.x,
                                paced.board.hitPoint.y};  // copied out of the packed record
    const double unpacedHit[2] = {unpaced.board.hitPoint.x, unpaced.board.hitPoint.y};
    EXPECT_EQ(0, std::memcmp(pacedHit, unpacedHit, sizeof pacedHit));
    EXPECT_EQ(paced.board.mouseMode, unpaced.board.mouseMode);
    ASSERT_EQ(paced.image.pixels.size(), unpaced.image.pixels.size());
    EXPECT_TRUE(paced.image.pixels == unpaced.image.pixels) << "the final screens differ";
    EXPECT_TRUE(std::memcmp(&unpaced.start.pieces, &unpaced.board.pieces, sizeof(ShapeSet)) != 0 ||
                std::memcmp(&unpaced.start.puzzle, &unpaced.board.puzzle, sizeof(ShapeSet)) != 0)
        << "the gesture moved nothing";
    // The comparison means something only if the pacing left paints out.
    int spaced = 0;
    for (const Event& move : path.moves) spaced += move.gapUs > 0 ? 1 : 0;
    if (spaced >= 10) {
      EXPECT_LT(paced.paints, unpaced.paints);
    }
  }

  static inline Outcome* current = nullptr;
};

TEST_F(PacingTest, DragsEndWhereTheMovesOneByOneLeaveThem) {
  const std::vector<Path> paths = {
      {"one piece, 2 ms moves with pauses", true, false, false, kLeft, 30, 130, Wiggle(90, 2000, 25)},
      {"one piece, 8 ms moves", false, false, false, kRight, 30, 130, Wiggle(40, 8000, 0)},
      {"group, 1 ms moves", false, true, false, kLeft, 30, 130, Wiggle(80, 1000, 30)},
      {"silhouette, 2 ms moves", true, false, false, kLeft, 320, 120, Wiggle(60, 2000, 0)},
  };
  for (const Path& path : paths) Compare(path);
}

TEST_F(PacingTest, WigglingTurnsAddEveryMovesSidewaysTravel) {
  const std::vector<Path> paths = {
      {"right button, 2 ms moves", true, false, true, kRight, 40, 140, Turns(70, 2000)},
      {"left button, 1 ms moves", false, false, true, kLeft, 40, 140, Turns(90, 1000)},
      {"left button, 8 ms moves", true, false, true, kLeft, 40, 140, Turns(30, 8000)},
  };
  for (const Path& path : paths) Compare(path);
}

TEST_F(PacingTest, MovesRightAfterADoubleClickAreTakenOneByOne) {
  // The double-click and its moves all queued before the loop runs: the first
  // move only records the position, each later one turns by its own travel.
  Path path{"all at once", true, false, true, kRight, 40, 140, Turns(20, 0)};
  path.moves.back().gapUs = 2000;
  Compare(path);
  Path spaced{"at once, then 2 ms moves", true, false, true, kLeft, 40, 140, Turns(40, 2000)};
  for (int i = 0; i < 5; ++i) spaced.moves[static_cast<std::size_t>(i)].gapUs = 0;
  Compare(spaced);
}

}  // namespace
}  // namespace gesture_test
