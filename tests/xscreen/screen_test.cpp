// On a real X server: what the screen shows of the board is what the paints
// left in the backing image, after a drag and after the board was covered
// and uncovered. Run by screen_test.sh, which starts its own Xvfb.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "app/winmain.h"
#include "platform/internal.h"
#include "tests/support/game.h"

namespace {

class ScreenTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X display";
    GameTest::SetUp();
    StartGame();
    frame = platform::Lookup(mainWindow)->frame;
    client = platform::Lookup(mainWindow)->client;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->windowHandle()));
    Paint();
  }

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

}  // namespace
