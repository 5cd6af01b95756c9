// SPDX-License-Identifier: MIT
// The client area shown at any widget size: where the board lies, which
// board pixel each screen pixel shows and a press there means, and a window
// of the layer resized, offscreen, through the toolkit's own paint and input.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "platform/boardview.h"
#include "platform/internal.h"
#include "platform/testing.h"

namespace {

struct ViewCase {
  QSize image;
  QSize device;
  QRect shown;
};

// Every device pixel of the view shows one image pixel, whose block of
// device pixels holds it; the blocks of a row and a column tile the view.
void ExpectBlocksTile(const platform::BoardView& view) {
  int across = 0;
  for (int x = 0; x < view.image.width(); ++x) {
    const QRect block = view.DeviceRect(QRect(x, 0, 1, 1));
    across += block.width();
    for (int c = block.left(); c <= block.right(); ++c)
      ASSERT_EQ(view.ImagePixel(QPoint(c, view.shown.top())).x(), x) << c;
  }
  EXPECT_EQ(across, view.shown.width());
  int down = 0;
  for (int y = 0; y < view.image.height(); ++y) down += view.DeviceRect(QRect(0, y, 1, 1)).height();
  EXPECT_EQ(down, view.shown.height());
}

TEST(BoardView, TheBoardTakesTheLargestUniformSizeThatFitsCentred) {
  const ViewCase cases[] = {
      {{640, 480}, {640, 480}, {0, 0, 640, 480}},      // its own size
      {{640, 480}, {1280, 960}, {0, 0, 1280, 960}},    // twice
      {{640, 480}, {1920, 1450}, {0, 5, 1920, 1440}},  // three times, margins above and below
      {{640, 480}, {2048, 1542}, {0, 3, 2048, 1536}},  // 3.2 times
      {{640, 480}, {1000, 480}, {180, 0, 640, 480}},   // its own size, margins left and right
      {{640, 480}, {400, 228}, {48, 0, 304, 228}},     // shrunk
      {{300, 200}, {301, 200}, {0, 0, 300, 200}},      // another shape, a column to spare
      {{640, 480}, {3, 2}, {1, 1, 0, 0}},              // too small to show a pixel
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.device.width() << "x" << c.device.height());
    const platform::BoardView view = platform::ViewOf(c.image, c.device);
    EXPECT_EQ(view.shown, c.shown);
    if (view.shown.isEmpty()) continue;
    EXPECT_EQ(view.shown.width() * c.image.height(), view.shown.height() * c.image.width()) << "not uniform";
    if (view.shown.width() >= c.image.width()) ExpectBlocksTile(view);
  }
  // At whole scales each board pixel is a square block at its multiple.
  const platform::BoardView three = platform::ViewOf({640, 480}, {1920, 1440});
  EXPECT_EQ(three.DeviceRect(QRect(35, 135, 1, 1)), QRect(105, 405, 3, 3));
  EXPECT_EQ(three.ImagePixel(QPoint(107, 407)), QPoint(35, 135));
}

std::vector<MSG> posted;

LRESULT ViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE)
    posted.push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
  if (message == WM_CREATE) {
    CreateWindow("BUTTON", "Next", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, hwnd,
                 reinterpret_cast<HMENU>(std::uintptr_t{13}), nullptr, nullptr);
    CreateWindow("STATIC", "a line", WS_CHILD | WS_VISIBLE, 0, 480, 640, 20, hwnd, nullptr, nullptr, nullptr);
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class ScaledWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    posted.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = ViewProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "viewtest";
    ASSERT_NE(RegisterClass(&wc), 0);
    hwnd = CreateWindow("viewtest", "View", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    platform::testing::PumpMessages();
    client = hwnd->client;
    // A board of two colours: every pixel tells its place.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        hwnd->backing.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 64 + y / 256));
  }
  void TearDown() override { platform::testing::ResetWindows(); }

  void ResizeClient(QSize size) {
    hwnd->frame->resize(size + (hwnd->frame->size() - client->size()));
    platform::testing::PumpMessages();
    ASSERT_EQ(client->size(), size);
  }

  HWND hwnd = nullptr;
  QWidget* client = nullptr;
};

TEST_F(ScaledWindow, ShowsTheBoardReplicatedAndMapsThePressBack) {
  for (const int scale : {2, 3}) {
    SCOPED_TRACE(scale);
    ResizeClient(QSize(640, 480) * scale);
    RECT rect;
    GetClientRect(hwnd, &rect);
    EXPECT_EQ(QSize(rect.right, rect.bottom), QSize(640, 480));
    EXPECT_TRUE(platform::BoardScaled(client));
    const QImage shown = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(640, 480) * scale);
    int differing = 0;
    for (int y = 50 * scale; y < shown.height(); ++y)  // below the button
      for (int x = 0; x < shown.width(); ++x)
        differing += shown.pixel(x, y) != hwnd->backing.pixel(x / scale, y / scale);
    EXPECT_EQ(differing, 0);
    const QWidget* next = client->findChild<QPushButton*>();
    EXPECT_EQ(next->geometry(), QRect(0, 0, 50 * scale, 50 * scale));
    posted.clear();
    QTest::mousePress(client, Qt::LeftButton, {}, QPoint(35 * scale + scale - 1, 135 * scale));
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(35 * scale + scale - 1, 135 * scale));
    platform::testing::PumpMessages();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().message, WM_LBUTTONDOWN);
    EXPECT_EQ(posted.back().lParam, MAKELPARAM(35, 135));
  }
}

TEST_F(ScaledWindow, PressesInTheMarginsAreNotOnTheBoard) {
  ResizeClient(QSize(1000, 480));
  posted.clear();
  QTest::mousePress(client, Qt::LeftButton, {}, QPoint(179, 100));
  QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(179, 100));
  QTest::mousePress(client, Qt::LeftButton, {}, QPoint(820, 100));
  QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(820, 100));
  platform::testing::PumpMessages();
  EXPECT_TRUE(posted.empty());
  QTest::mousePress(client, Qt::LeftButton, {}, QPoint(180, 100));
  platform::testing::PumpMessages();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].lParam, MAKELPARAM(0, 100));
  QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(180, 100));
  // Back at its own size the board is shown as it was, one pixel for one.
  ResizeClient(QSize(640, 480));
  EXPECT_FALSE(platform::BoardScaled(client));
  EXPECT_EQ(client->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 50, 640, 430),
            hwnd->backing.copy(0, 50, 640, 430));
}

}  // namespace
