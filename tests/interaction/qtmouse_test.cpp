// SPDX-License-Identifier: MIT
// The gestures driven as a user drives them: the toolkit's own mouse events
// on the game's window, turned into messages by the layer and run by the
// message loop.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>
#include <cstring>

#include "geometry/rotate.h"
#include "platform/internal.h"
#include "tests/interaction/gesture_fixture.h"

namespace gesture_test {
namespace {

class QtMouseTest : public GestureTest {
 protected:
  QWindow* Window() const { return mainWindow->frame->windowHandle(); }
  QPoint At(int x, int y) const { return mainWindow->client->mapTo(mainWindow->frame, QPoint(x, y)); }
};

TEST_F(QtMouseTest, APressAndDragOfTheMouseMovesThePiece) {
  ASSERT_NE(Window(), nullptr);
  Paint();
  platform::testing::ClearRecord();

  QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, At(30, 130));
  QTest::mouseMove(Window(), At(60, 150));
  QTest::mouseMove(Window(), At(130, 170));
  Paint();
  EXPECT_EQ(board.selected, 0);
  EXPECT_EQ(Vertices(board.pieces.shapes[0]), (std::vector<XY>{{110, 150}, {210, 150}, {110, 250}}));
  EXPECT_EQ(Invalidated().size(), 4u);
  QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, At(130, 170));
  Paint();
  EXPECT_EQ(board.mouseMode, kMouseIdle);
  EXPECT_EQ(board.selected, -1);

  const platform::testing::Image image = platform::testing::CaptureClient(mainWindow);
  EXPECT_EQ(image.At(30, 130), 0xFFFFFFFFu) << "the old place is erased";
  EXPECT_EQ(image.At(130, 170), 0xFF0000FFu) << "the piece is painted at its new place";
}

TEST_F(QtMouseTest, ADoubleClickWithTheButtonHeldTurnsThePiece) {
  const Shape start = board.pieces.shapes[0];
  // A double-click whose second press stays down: the toolkit spaces the
  // clicks of separate calls apart, so the interval is taken back first.
  QTest::mouseClick(Window(), Qt::RightButton, Qt::NoModifier, At(30, 130));
  QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
  QTest::mousePress(Window(), Qt::RightButton, Qt::NoModifier, At(30, 130));
  Paint();
  ASSERT_EQ(board.mouseMode, kMouseRotate);
  EXPECT_EQ(board.rotateSign, 1);
  EXPECT_EQ(board.selected, 0);

  QTest::mouseMove(Window(), At(100, 130));
  QTest::mouseMove(Window(), At(300, 135));
  Paint();
  Shape expected = start;
  RotateShape(expected, board.hitPoint, 0.1);
  EXPECT_EQ(0, std::memcmp(&expected, &board.pieces.shapes[0], sizeof expected));

  QTest::mouseRelease(Window(), Qt::RightButton, Qt::NoModifier, At(300, 135));
  Paint();
  EXPECT_EQ(board.mouseMode, kMouseIdle);
}

TEST_F(QtMouseTest, ACompleteDoubleClickEndsInIdleWithThePieceUnturned) {
  const ShapeSet pieces = board.pieces;
  QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, At(30, 130));
  Paint();
  EXPECT_EQ(board.rotateSign, -1);
  EXPECT_EQ(board.mouseMode, kMouseIdle);
  EXPECT_EQ(board.selected, -1);
  EXPECT_EQ(0, std::memcmp(&pieces, &board.pieces, sizeof pieces));
}

}  // namespace
}  // namespace gesture_test
