// SPDX-License-Identifier: MIT
// The main window at any size, under a real window manager (openbox) on a
// real X server, driven by real XTEST input: the client area stays the
// board's 640 x 480, the status line lies outside it, in the frame, on the
// screen; resized, maximised or shrunk, the board shows scaled, a drag moves a
// piece by the board pixels between press and release, and the push buttons
// take their clicks; restored, nothing is lost. Run by window_test.sh.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <functional>
#include <numeric>

#include "app/mainwnd.h"
#include "app/status.h"
#include "app/winmain.h"
#include "model/board.h"
#include "platform/internal.h"
#include "tests/support/game.h"
#include "tests/xscreen/xpointer.h"

namespace {

// Where the board lies in a client widget of the given size and which
// board pixel a widget pixel shows: the largest 4 x 3 multiple that fits,
// centred, each widget pixel showing the board pixel its offset scales to.
struct Expected {
  QRect shown;
  QPoint Board(QPoint widget) const {
    const QPoint at = widget - shown.topLeft();
    return QPoint(at.x() * 640 / shown.width(), at.y() * 480 / shown.height());
  }
};

Expected ExpectedIn(QSize widget) {
  const int steps = std::min(widget.width() / 4, widget.height() / 3);
  const QSize shown(4 * steps, 3 * steps);
  return {QRect(QPoint((widget.width() - shown.width()) / 2, (widget.height() - shown.height()) / 2), shown)};
}

class WindowTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X display";
    GameTest::SetUp();
    // Two puzzles: Next and Prev change the silhouette's first corner.
    game_test::WriteRecords("tgwsets.gdb",
                            {game_test::MarkerRecord(300, 200), game_test::MarkerRecord(100, 300)});
    StartGame();
    frame = platform::Lookup(mainWindow)->frame;
    client = platform::Lookup(mainWindow)->client;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->windowHandle()));
    if (atDefaultSize) {
      ASSERT_TRUE(Until([this] { return client->size() == QSize(640, 480); }));
    }
    Paint();
    ASSERT_TRUE(pointer.Usable());
  }

  // Runs the game's messages until the condition holds, at most three seconds.
  bool Until(const std::function<bool()>& condition) {
    return QTest::qWaitFor(
        [&] {
          Paint();
          return condition();
        },
        3000);
  }

  // Asks the window manager for a frame that gives the client widget this
  // size, and waits until it has.
  bool ResizeClient(QSize size) {
    frame->resize(size + (frame->size() - client->size()));
    return Until([&] { return client->size() == size; });
  }

  QSize ClientRect() const {
    RECT rect;
    GetClientRect(mainWindow, &rect);
    return QSize(rect.right, rect.bottom);
  }

  QPoint Screen(QPoint widget) const { return client->mapToGlobal(widget); }
  void MoveTo(QPoint widget) {
    const QPoint at = Screen(widget);
    pointer.MoveTo(at.x(), at.y());
  }
  void Click(QPoint widget) {
    MoveTo(widget);
    pointer.Button(1, true);
    pointer.Button(1, false);
  }

  // The pixels of the client widget where the screen differs from what the
  // board shows there: its pixel replicated, or the margin colour. The push
  // buttons are left out.
  int Differing() {
    QTest::qWait(50);
    Paint();
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(frame->winId())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    const QPoint origin = client->mapTo(frame, QPoint(0, 0));
    const QImage& backing = platform::Lookup(mainWindow)->backing;
    const Expected view = ExpectedIn(client->size());
    const QRgb margin = client->palette().color(QPalette::Mid).rgb();
    QRegion compared(client->rect());
    for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child->isVisible()) compared -= child->geometry();
    }
    int differing = 0;
    for (const QRect& rect : compared) {
      for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
          const QPoint at(x, y);
          const QRgb want = view.shown.contains(at) ? backing.pixel(view.Board(at)) : margin;
          differing += (screen.pixel(origin + at) & 0xFFFFFF) != (want & 0xFFFFFF);
        }
      }
    }
    return differing;
  }

  // The status line lies under the client area, inside the frame and on the
  // screen, and shows a text.
  void ExpectStatusLineOnScreen() {
    auto* label = qobject_cast<QLabel*>(platform::Lookup(statusLine)->frame);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    const QRect line(label->mapToGlobal(QPoint(0, 0)), label->size());
    const QRect board(client->mapToGlobal(QPoint(0, 0)), client->size());
    EXPECT_GE(line.top(), board.bottom() + 1) << "the status line covers the board";
    EXPECT_GE(line.height(), label->fontMetrics().height());
    EXPECT_TRUE(frame->geometry().contains(line));
    EXPECT_TRUE(frame->screen()->geometry().contains(line));
    char text[256];
    EXPECT_GT(GetWindowText(statusLine, text, sizeof text), 0);
    EXPECT_EQ(label->text().toStdString(), text);
  }

  // Drags the first piece with the real pointer from widget pixel from to
  // widget pixel to, and checks it moved by the board pixels between them.
  void ExpectDragByBoardPixels(QPoint from, QPoint to) {
    const Expected view = ExpectedIn(client->size());
    const QPoint start = view.Board(from), end = view.Board(to);
    const Shape before = board.pieces.shapes[0];
    MoveTo(from);
    pointer.Button(1, true);
    ASSERT_TRUE(Until([&] { return board.selected == 0 && board.hitPoint.x == start.x(); }));
    const double pressedY = board.hitPoint.y;  // a copy: the board's record is packed
    EXPECT_EQ(pressedY, start.y());
    const QPoint path = to - from;
    const int steps = std::max(std::abs(path.x()), std::abs(path.y()));
    for (int step = 1; step <= steps; ++step) MoveTo(from + path * step / steps);
    ASSERT_TRUE(Until([&] { return board.lastMouse.x == end.x() && board.lastMouse.y == end.y(); }));
    pointer.Button(1, false);
    ASSERT_TRUE(Until([] { return board.mouseMode == kMouseIdle; }));
    Shape expected = before;
    for (int i = 0; i < VertexCount(before); ++i) {
      expected.vertices[i].x += end.x() - start.x();
      expected.vertices[i].y += end.y() - start.y();
    }
    EXPECT_EQ(0, std::memcmp(&expected, &board.pieces.shapes[0], sizeof expected));
  }

  // Next then Prev, clicked with the real pointer where the view shows them.
  void ExpectButtonsTakeTheirClicks(double scale) {
    const QRect next = platform::Lookup(nextButton)->frame->geometry();
    const QRect prev = platform::Lookup(prevButton)->frame->geometry();
    const Expected view = ExpectedIn(client->size());
    EXPECT_EQ(view.Board(next.topLeft()), QPoint(0, 0));
    EXPECT_NEAR(next.width(), 50 * scale, 1);
    EXPECT_EQ(view.Board(prev.topLeft()), QPoint(50, 0));
    const double pressedX = board.hitPoint.x;
    Click(next.center());
    EXPECT_TRUE(Until([] { return board.puzzle.shapes[0].vertices[0].x == 100; }));
    Click(prev.center());
    EXPECT_TRUE(Until([] { return board.puzzle.shapes[0].vertices[0].x == 300; }));
    const double laterX = board.hitPoint.x;
    EXPECT_EQ(laterX, pressedX) << "the board saw a press on a button";
  }

  bool atDefaultSize = true;  // whether the window starts at the board's own size
  QWidget* frame = nullptr;
  QWidget* client = nullptr;
  FakePointer pointer;
};

class FirstSize : public WindowTest {
 protected:
  FirstSize() { atDefaultSize = false; }
};

TEST_F(WindowTest, AtTheDefaultSizeTheClientAreaIsTheBoardAndTheScreenShowsItPixelForPixel) {
  EXPECT_EQ(ClientRect(), QSize(640, 480));
  EXPECT_EQ(client->size(), QSize(640, 480));
  EXPECT_FALSE(platform::BoardScaled(client));
  ExpectStatusLineOnScreen();
  EXPECT_EQ(Differing(), 0);
}

// At whole-number scales every board pixel is a square block; the pointer,
// the buttons and the status line work alike at each.
TEST_F(WindowTest, AtScalesOneTwoAndThreeTheBoardIsReplicatedAndTakesThePointer) {
  for (const int scale : {2, 3, 1}) {
    SCOPED_TRACE(scale);
    ASSERT_TRUE(ResizeClient(QSize(640, 480) * scale));
    EXPECT_EQ(ClientRect(), QSize(640, 480));
    EXPECT_EQ(Differing(), 0);
    ExpectStatusLineOnScreen();
    // A press on the last screen pixel of board pixel (35, 135), a release
    // off the block boundaries.
    const QPoint from(35 * scale + scale - 1, 135 * scale + scale - 1);
    ExpectDragByBoardPixels(from, from + QPoint(61, 37));
    EXPECT_EQ(Differing(), 0);
    ExpectButtonsTakeTheirClicks(scale);
    ExpectDragByBoardPixels(from + QPoint(61, 37), from);
  }
}

// Maximised, the board takes the largest size that fits, between whole
// scales; the pointer still means the pixel shown under it.
TEST_F(WindowTest, MaximisedTheBoardFillsTheWindowAndShrunkItScalesDown) {
  const QImage start = platform::Lookup(mainWindow)->backing;
  frame->showMaximized();
  ASSERT_TRUE(Until([&] { return client->width() > 1280; }));
  const Expected view = ExpectedIn(client->size());
  EXPECT_LT(client->width() - view.shown.width(), 4);
  EXPECT_EQ(ClientRect(), QSize(640, 480));
  EXPECT_EQ(Differing(), 0);
  ExpectStatusLineOnScreen();
  const double scale = view.shown.width() / 640.0;
  const QPoint from = view.shown.topLeft() + QPoint(35 * scale + 1, 135 * scale + 1);
  ExpectDragByBoardPixels(from, from + QPoint(97, 55));
  ExpectButtonsTakeTheirClicks(scale);
  ExpectDragByBoardPixels(from + QPoint(97, 55), from);

  frame->showNormal();
  ASSERT_TRUE(Until([&] { return client->size() == QSize(640, 480); }));
  frame->resize(400, 300);
  ASSERT_TRUE(Until([&] { return client->height() < 300; }));
  EXPECT_EQ(ClientRect(), QSize(640, 480));
  EXPECT_EQ(Differing(), 0);
  ExpectStatusLineOnScreen();

  ASSERT_TRUE(ResizeClient(QSize(640, 480)));
  EXPECT_EQ(platform::Lookup(mainWindow)->backing, start) << "shrinking and restoring lost pixels";
  EXPECT_EQ(Differing(), 0);
  ExpectStatusLineOnScreen();
}

// A window wider than the board shows it at scale 1, centred: presses in the
// margins are not presses on the board.
TEST_F(WindowTest, MarginsAreNotTheBoard) {
  ASSERT_TRUE(ResizeClient(QSize(1000, 480)));
  const Expected view = ExpectedIn(client->size());
  ASSERT_EQ(view.shown, QRect(180, 0, 640, 480));
  EXPECT_EQ(Differing(), 0);
  const double pressedX = board.hitPoint.x;
  Click(QPoint(90, 135));
  Click(QPoint(990, 135));
  QTest::qWait(200);
  Paint();
  const double laterX = board.hitPoint.x;
  EXPECT_EQ(laterX, pressedX) << "the board saw a press in a margin";
  ExpectDragByBoardPixels(QPoint(180 + 35, 135), QPoint(180 + 80, 160));
}

// At a toolkit scale of 2 on a 1280 x 960 screen, the window's first size
// fits: the whole window, decorations and status line included, is on it.
TEST_F(FirstSize, FitsTheScreen) {
  ASSERT_EQ(frame->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
  const QRect available = frame->screen()->availableGeometry();
  EXPECT_TRUE(Until([&] { return available.contains(frame->frameGeometry()); }))
      << "window " << frame->frameGeometry().width() << "x" << frame->frameGeometry().height() << " on "
      << available.width() << "x" << available.height();
  EXPECT_EQ(ClientRect(), QSize(640, 480));
  ExpectStatusLineOnScreen();
  EXPECT_TRUE(available.contains(QRect(platform::Lookup(statusLine)->frame->mapToGlobal(QPoint(0, 0)),
                                       platform::Lookup(statusLine)->frame->size())));
}

}  // namespace
