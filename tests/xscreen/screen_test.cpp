// SPDX-License-Identifier: MIT
// On a real X server: what the screen shows of the board is what the paints
// left in the backing image, after a drag and after the board was covered
// and uncovered; and the pointer, driven through XTEST as a device drives
// it, makes the gestures. Run by screen_test.sh, which starts its own Xvfb.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "app/winmain.h"
#include "geometry/rotate.h"
#include "model/board.h"
#include "platform/internal.h"
#include "platform/xbackend.h"
#include "resources/commandids.h"
#include "tests/support/game.h"
#include "tests/xscreen/xpointer.h"

namespace {

class ScreenTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X display";
    GameTest::SetUp();
    BeforeStart();
    StartGame();
    frame = platform::Lookup(mainWindow)->frame;
    client = platform::Lookup(mainWindow)->client;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->windowHandle()));
    Paint();
  }

  virtual void BeforeStart() {}  // writes the files the game finds at start

  void Mouse(UINT message, int x, int y) {
    SendMessage(mainWindow, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
  }

  // A drag of the first piece, a pixel a step, each step painted.
  void Drag(int fromX, int fromY, int toX, int toY) {
    Mouse(WM_LBUTTONDOWN, fromX, fromY);
    int x = fromX, y = fromY;
    while (x != toX || y != toY) {
      x += x < toX ? 1 : (x > toX ? -1 : 0);
      y += y < toY ? 1 : (y > toY ? -1 : 0);
      Mouse(WM_MOUSEMOVE, x, y);
      Paint();
    }
    Mouse(WM_LBUTTONUP, x, y);
    Paint();
  }

  // The pixels of the client area where the screen differs from the backing
  // image, leaving out the push buttons drawn over it.
  int DifferingPixels() {
    const QPoint origin = client->mapTo(frame, QPoint(0, 0));
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(frame->winId())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    const QImage& backing = platform::Lookup(mainWindow)->backing;
    QRegion compared(backing.rect());
    for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child->isVisible()) compared -= child->geometry();
    }
    int differing = 0;
    for (const QRect& rect : compared) {
      for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
          if ((screen.pixel(origin + QPoint(x, y)) & 0xFFFFFF) != (backing.pixel(x, y) & 0xFFFFFF))
            ++differing;
        }
      }
    }
    return differing;
  }

  QWidget* frame = nullptr;
  QWidget* client = nullptr;
};

TEST_F(ScreenTest, ADragShowsWhatItPainted) {
  EXPECT_EQ(DifferingPixels(), 0);
  Drag(35, 135, 95, 175);  // the large triangle over the others and the board
  EXPECT_EQ(DifferingPixels(), 0);
  Drag(95, 175, 60, 30);  // and under the push buttons
  EXPECT_EQ(DifferingPixels(), 0);
}

TEST_F(ScreenTest, UncoveringTheBoardShowsTheLastPaints) {
  Drag(35, 135, 235, 195);
  QWidget cover;
  cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  cover.setGeometry(QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()));
  cover.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(cover.windowHandle()));
  cover.hide();
  QTest::qWait(200);
  Paint();
  EXPECT_EQ(DifferingPixels(), 0);
}

// A paint goes to the display past the toolkit only while the window shows
// the board pixel for pixel. Each change that makes the toolkit show it turns
// the next put back to the toolkit, even right after puts that went past it;
// undone, the puts go past it again.
TEST_F(ScreenTest, EachChangeOfTheWindowTurnsThePutBackToTheToolkit) {
  const QImage& backing = platform::Lookup(mainWindow)->backing;
  const QRect area(10, 110, 100, 100);
  const auto putPast = [&] { return platform::ShowOnDisplay(client, backing, area); };
  QWidget control(client);
  control.setGeometry(area.adjusted(20, 20, -20, -20));
  control.hide();
  struct Change {
    const char* what;
    std::function<void()> make, undo;
  };
  const Change changes[] = {
      {"the window hidden", [&] { frame->hide(); },
       [&] {
         frame->show();
         ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->windowHandle()));
       }},
      {"the board shown scaled", [&] { client->resize(client->size() * 2); },
       [&] { client->resize(backing.size()); }},
      {"a child control over the area", [&] { control.show(); }, [&] { control.hide(); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    ASSERT_TRUE(putPast());
    ASSERT_TRUE(putPast());
    change.make();
    EXPECT_FALSE(putPast());
    change.undo();
    EXPECT_TRUE(putPast());
  }
}

// The real pointer drives the game.
class PointerTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(pointer.Usable());
  }

  void MoveTo(int x, int y) {
    const QPoint at = client->mapToGlobal(QPoint(x, y));
    pointer.MoveTo(at.x(), at.y());
  }
  void Button(bool down) { pointer.Button(1, down); }
  // A double-click on the point with the button held down again: the turn
  // begins once the game is in its rotate mode.
  bool DoubleClickAndHold(int x, int y) {
    MoveTo(x, y);
    Button(true);
    Button(false);
    Button(true);
    return Until([] { return board.mouseMode == kMouseRotate; });
  }
  // Runs the game's messages until the condition holds, at most two seconds.
  bool Until(const std::function<bool()>& condition) {
    return QTest::qWaitFor(
        [&] {
          Paint();
          return condition();
        },
        2000);
  }

  FakePointer pointer;
};

TEST_F(PointerTest, APressDragAndReleaseMoveThePiece) {
  const Shape start = board.pieces.shapes[0];
  MoveTo(35, 135);
  Button(true);
  ASSERT_TRUE(Until([] { return board.selected == 0 && board.lastMouse.x == 35; }));
  for (int step = 1; step <= 10; ++step) MoveTo(35 + step, 135 + step);
  ASSERT_TRUE(Until([] { return board.lastMouse.x == 45 && board.lastMouse.y == 145; }));
  Button(false);
  ASSERT_TRUE(Until([] { return board.mouseMode == kMouseIdle; }));
  EXPECT_EQ(board.selected, -1);
  Shape expected = start;
  for (int i = 0; i < VertexCount(start); ++i) {
    expected.vertices[i].x = start.vertices[i].x + 10;
    expected.vertices[i].y = start.vertices[i].y + 10;
  }
  EXPECT_EQ(0, std::memcmp(&expected, &board.pieces.shapes[0], sizeof expected));
  EXPECT_EQ(DifferingPixels(), 0);
}

TEST_F(PointerTest, ADoubleClickHeldAndMovedSidewaysTurnsThePiece) {
  const Shape start = board.pieces.shapes[0];
  ASSERT_TRUE(DoubleClickAndHold(30, 130));
  EXPECT_EQ(board.rotateSign, -1);
  EXPECT_EQ(board.selected, 0);
  MoveTo(31, 130);  // the first move only records where the turn starts
  ASSERT_TRUE(Until([] { return board.lastMouse.x == 31; }));
  MoveTo(231, 140);
  ASSERT_TRUE(Until([] { return board.lastMouse.x == 231; }));
  Shape expected = start;
  RotateShape(expected, board.hitPoint, -0.1);
  EXPECT_EQ(0, std::memcmp(&expected, &board.pieces.shapes[0], sizeof expected));
  Button(false);
  ASSERT_TRUE(Until([] { return board.mouseMode == kMouseIdle; }));
  EXPECT_EQ(DifferingPixels(), 0);
}

// Moves that reach the game together, as they do while it takes its input a
// frame at a time, each turn the piece by their own sideways travel: none is
// merged into the next, which would turn it by less when the mouse swings back.
TEST_F(PointerTest, MovesThatArriveTogetherEachTurnThePiece) {
  const Shape start = board.pieces.shapes[0];
  ASSERT_TRUE(DoubleClickAndHold(30, 130));
  MoveTo(31, 130);
  ASSERT_TRUE(Until([] { return board.lastMouse.x == 31; }));
  Shape expected = start;
  int x = 31;
  for (int i = 0; i < 30; ++i) {  // sent with no message run in between
    const int next = 31 + (i % 2 ? 0 : 5 + (i * 7) % 40);
    RotateShape(expected, board.hitPoint, -std::abs(next - x) / 2000.0);
    x = next;
    MoveTo(x, 130 + i % 3);
  }
  RotateShape(expected, board.hitPoint, 0.0);  // the last move is straight down
  MoveTo(x, 150);
  ASSERT_TRUE(Until([] { return board.lastMouse.y == 150; }));
  EXPECT_EQ(0, std::memcmp(&expected, &board.pieces.shapes[0], sizeof expected));
  Button(false);
  ASSERT_TRUE(Until([] { return board.mouseMode == kMouseIdle; }));
  EXPECT_EQ(DifferingPixels(), 0);
}

// A second press near the first, soon after it, is a double click (a turn);
// one further away is a press of its own (a drag).
TEST_F(PointerTest, ASecondPressIsADoubleClickOnlyNearTheFirst) {
  for (const auto& [offset, turns] : {std::pair{6, false}, std::pair{3, true}}) {
    SCOPED_TRACE(offset);
    MoveTo(30, 130);
    Button(true);
    Button(false);
    MoveTo(30 + offset, 130);
    Button(true);
    const int x = 30 + offset;
    ASSERT_TRUE(Until([x] { return board.hitPoint.x == x && board.mouseMode != kMouseIdle; }));
    EXPECT_EQ(board.mouseMode, turns ? kMouseRotate : kMouseDrag);
    Button(false);
    ASSERT_TRUE(Until([] { return board.mouseMode == kMouseIdle; }));
  }
}

// While a modal dialog is up the board takes no input; afterwards it does.
TEST_F(PointerTest, AModalDialogKeepsThePointerFromTheBoard) {
  const Shape start = board.pieces.shapes[0];
  bool wasUp = false;
  onDialog = [&](HWND dialog) {
    wasUp = IsWindowVisible(dialog);
    dialog->frame->move(frame->geometry().topRight() + QPoint(20, 0));  // clear of the board
    QTest::qWait(100);
    MoveTo(35, 135);
    Button(true);
    MoveTo(60, 160);
    Button(false);
    QTest::qWait(300);
    platform::testing::PumpMessages();
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  };
  Command(IDM_ABOUT);
  ASSERT_TRUE(wasUp);
  Paint();
  EXPECT_EQ(board.selected, -1);
  EXPECT_EQ(0, std::memcmp(&start, &board.pieces.shapes[0], sizeof start));
  MoveTo(35, 135);
  Button(true);
  EXPECT_TRUE(Until([] { return board.selected == 0; }));
  Button(false);
  ASSERT_TRUE(Until([] { return board.mouseMode == kMouseIdle; }));
}

// The wheel, as X sends it (buttons 4 and 5), turns the piece under the
// pointer by an eighth a notch about its centre, and the screen shows it:
// the square, turned clockwise, pokes out right of the starting rectangle.
TEST_F(PointerTest, TheWheelTurnsThePieceUnderThePointerOnScreen) {
  const Shape start = board.pieces.shapes[5];  // the square, (60, 260) to (110, 310)
  auto screenAt = [this](int x, int y) {
    const QPoint at = client->mapTo(frame, QPoint(x, y));
    return QGuiApplication::primaryScreen()->grabWindow(frame->winId()).toImage().pixel(at) & 0xFFFFFF;
  };
  EXPECT_EQ(screenAt(115, 285), 0xFFFFFFu);
  MoveTo(85, 285);
  pointer.Button(5, true);  // a notch toward the player
  pointer.Button(5, false);
  Shape turned = start;
  GeoPoint centre{};
  centre.x = 85;
  centre.y = 285;
  RotateShape(turned, centre, std::acos(-1.0) / 4);
  ASSERT_TRUE(Until([&] { return std::memcmp(&turned, &board.pieces.shapes[5], sizeof turned) == 0; }));
  EXPECT_EQ(DifferingPixels(), 0);
  EXPECT_EQ(screenAt(115, 285), 0x0000FFu) << "the turned square";
  pointer.Button(4, true);  // and one away again
  pointer.Button(4, false);
  ASSERT_TRUE(Until([&] { return std::memcmp(&start, &board.pieces.shapes[5], sizeof start) == 0; }));
  EXPECT_EQ(DifferingPixels(), 0);
  EXPECT_EQ(screenAt(115, 285), 0xFFFFFFu);
}

// The push buttons drawn over the board take their own clicks.
class ButtonsOverTheBoard : public PointerTest {
 protected:
  void BeforeStart() override {
    game_test::WriteRecords("tgwsets.gdb",
                            {game_test::MarkerRecord(300, 200), game_test::MarkerRecord(100, 300)});
  }
};

// The silhouette's first corner, read out of the packed record.
double SilhouetteCornerX() {
  return board.puzzle.shapes[0].vertices[0].x;
}

TEST_F(ButtonsOverTheBoard, AClickOnNextGoesToTheButton) {
  ASSERT_EQ(SilhouetteCornerX(), 300);
  MoveTo(25, 25);  // on Next, at (0, 0) to (50, 50)
  Button(true);
  Button(false);
  ASSERT_TRUE(Until([] { return SilhouetteCornerX() == 100; }));
  const double pressedX = board.hitPoint.x;
  EXPECT_NE(pressedX, 25) << "the board saw no press";
  EXPECT_EQ(DifferingPixels(), 0);
}

// The toolkit's options are the game's own: programs it starts (a browser
// from the help) get the environment the game was given, which
// screen_test.sh gives without them.
TEST(ToolkitOptions, ProgramsTheGameStartsGetTheEnvironmentItWasGiven) {
  EXPECT_EQ(std::getenv("QT_NO_GLIB"), nullptr);
  EXPECT_EQ(std::getenv("QT_XCB_NO_XI2"), nullptr);
}

// The mouse messages that reach the window procedure, in order.
struct SeenMouse {
  UINT message;
  LPARAM at;
};
std::vector<SeenMouse> seenMouse;
WindowProc gameProc = nullptr;

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK) seenMouse.push_back({message, lParam});
  return gameProc(hwnd, message, wParam, lParam);
}

// The pointer as the toolkit would hand it on, and only so.
class MouseAsTheToolkitHandsItOn : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    if (IsSkipped()) return;
    seenMouse.clear();
    gameProc = platform::Lookup(mainWindow)->proc;
    platform::Lookup(mainWindow)->proc = RecordingProc;
  }
};

TEST_F(MouseAsTheToolkitHandsItOn, NoMoveWhereThePointerAlreadyWas) {
  const Shape start = board.pieces.shapes[0];
  ASSERT_TRUE(DoubleClickAndHold(30, 130));
  MoveTo(30, 130);  // a report of the pointer where it already is
  MoveTo(31, 130);  // the first real move only records where the turn starts
  ASSERT_TRUE(Until([] { return board.lastMouse.x == 31; }));
  EXPECT_EQ(0, std::memcmp(&start, &board.pieces.shapes[0], sizeof start)) << "the piece turned";
  Button(false);
  ASSERT_TRUE(Until([] { return board.mouseMode == kMouseIdle; }));
  for (std::size_t i = 1; i < seenMouse.size(); ++i) {
    EXPECT_FALSE(seenMouse[i].message == WM_MOUSEMOVE && seenMouse[i].at == seenMouse[i - 1].at)
        << "a move at an unchanged position, message " << i;
  }
}

TEST_F(MouseAsTheToolkitHandsItOn, AClickThatClosesAMenuIsNoLoneRelease) {
  auto* bar = static_cast<QMainWindow*>(frame)->menuBar();
  const QPoint game = bar->mapToGlobal(bar->actionGeometry(bar->actions().first()).center());
  pointer.MoveTo(game.x(), game.y());
  Button(true);
  Button(false);
  ASSERT_TRUE(Until([] { return QApplication::activePopupWidget() != nullptr; }));
  seenMouse.clear();
  MoveTo(300, 300);  // on the board, away from the pieces and the menu
  Button(true);
  ASSERT_TRUE(Until([] { return QApplication::activePopupWidget() == nullptr; }));
  QTest::qWait(100);  // a player lets go once the menu has gone
  Button(false);
  QTest::qWait(200);
  Paint();
  int held = 0;
  for (const SeenMouse& seen : seenMouse) {
    if (seen.message == WM_LBUTTONDOWN || seen.message == WM_LBUTTONDBLCLK) ++held;
    if (seen.message == WM_LBUTTONUP) {
      EXPECT_GT(held--, 0) << "a release without its press";
    }
  }
}

// Monitors at different scales (mixed_scale.sh): once the window is on the
// scaled monitor, the toolkit takes the board's pointer, and nothing of the
// layer's is left over the client area to catch the clicks.
class MixedScaleTest : public ButtonsOverTheBoard {
 protected:
  void SetUp() override {
    for (QScreen* screen : QGuiApplication::screens()) {
      if (screen->devicePixelRatio() == 2.0) scaled = screen;
    }
    if (QGuiApplication::screens().size() < 2) scaled = nullptr;
    if (!scaled) GTEST_SKIP() << "needs two monitors, one scaled by 2 (mixed_scale.sh)";
    ButtonsOverTheBoard::SetUp();
  }
  void TearDown() override {
    if (scaled) ButtonsOverTheBoard::TearDown();
  }

  // XTEST takes the display's pixels; the toolkit's positions on a scaled
  // screen count from the screen's corner in the scale's pixels.
  void MoveOnScaled(int x, int y) {
    const QPoint at = client->mapToGlobal(QPoint(x, y));
    const QPoint corner = scaled->geometry().topLeft();
    const QPoint native = corner + (at - corner) * 2;
    pointer.MoveTo(native.x(), native.y());
  }

  QScreen* scaled = nullptr;
};

TEST_F(MixedScaleTest, OnTheScaledMonitorTheBoardAndTheButtonsTakeTheirClicks) {
  frame->move(scaled->geometry().topLeft() + QPoint(20, 20));
  ASSERT_TRUE(Until([&] { return frame->screen() == scaled && frame->devicePixelRatioF() == 2.0; }));
  QTest::qWait(200);
  Paint();

  const Shape start = board.pieces.shapes[0];
  MoveOnScaled(35, 135);
  Button(true);
  ASSERT_TRUE(Until([] { return board.selected == 0; })) << "the board saw no press";
  for (int step = 1; step <= 10; ++step) MoveOnScaled(35 + step, 135 + step);
  ASSERT_TRUE(Until([] { return board.lastMouse.x == 45 && board.lastMouse.y == 145; }));
  Button(false);
  ASSERT_TRUE(Until([] { return board.mouseMode == kMouseIdle; }));
  const double movedX = board.pieces.shapes[0].vertices[0].x;  // a copy: the record is packed
  const double startX = start.vertices[0].x;
  EXPECT_EQ(movedX, startX + 10);

  ASSERT_EQ(SilhouetteCornerX(), 300);
  MoveOnScaled(25, 40);  // on the lower half of Next
  Button(true);
  Button(false);
  EXPECT_TRUE(Until([] { return SilhouetteCornerX() == 100; })) << "Next took no click";
}

// Moved onto the scaled monitor, the window's next put goes to the toolkit,
// which scales it; moved back, the puts go past it again.
TEST_F(MixedScaleTest, OnTheScaledMonitorThePutIsTheToolkits) {
  const QImage& backing = platform::Lookup(mainWindow)->backing;
  const QRect area(500, 400, 40, 40);  // clear of the buttons
  const auto putPast = [&] { return platform::ShowOnDisplay(client, backing, area); };
  ASSERT_TRUE(putPast());
  ASSERT_TRUE(putPast());
  QScreen* unscaled = frame->screen();
  frame->move(scaled->geometry().topLeft() + QPoint(20, 20));
  ASSERT_TRUE(Until([&] { return frame->screen() == scaled && frame->devicePixelRatioF() == 2.0; }));
  EXPECT_FALSE(putPast());
  frame->move(unscaled->geometry().topLeft() + QPoint(20, 20));
  ASSERT_TRUE(Until([&] { return frame->screen() == unscaled && frame->devicePixelRatioF() == 1.0; }));
  EXPECT_TRUE(putPast());
}

}  // namespace
