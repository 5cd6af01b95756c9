// SPDX-License-Identifier: MIT
// The rotation gesture through the main window procedure: a double-click on
// a piece, then sideways moves with the button held.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "geometry/rotate.h"
#include "tests/interaction/gesture_fixture.h"

namespace gesture_test {
namespace {

// The angle through which every vertex of shape turned about (cx, cy) on
// the way from before, each checked to be the same and the distances kept;
// positive is clockwise on the screen.
double TurnAbout(const Shape& before, const Shape& after, double cx, double cy) {
  double turn = 0;
  for (int i = 0; i < VertexCount(before); ++i) {
    const double bx = before.vertices[i].x - cx, by = before.vertices[i].y - cy;
    const double ax = after.vertices[i].x - cx, ay = after.vertices[i].y - cy;
    EXPECT_NEAR(std::hypot(ax, ay), std::hypot(bx, by), 1e-9) << "vertex " << i;
    double t = std::atan2(ay, ax) - std::atan2(by, bx);
    if (t > std::numbers::pi) t -= 2 * std::numbers::pi;
    if (t <= -std::numbers::pi) t += 2 * std::numbers::pi;
    if (i > 0) {
      EXPECT_NEAR(t, turn, 1e-9) << "vertex " << i;
    }
    turn = t;
  }
  return turn;
}

class RotationTest : public GestureTest {
 protected:
  // A double-click on piece 0 far from its edges, so the first press does
  // not flip it.
  void DoubleClickPiece0(const Button& button) {
    DoubleClick(button, 30, 130);
    ASSERT_EQ(board.selected, 0);
    ASSERT_EQ(board.mouseMode, kMouseRotate);
    ASSERT_EQ(board.lastMouse.x, -1) << "left by the first click's release";
  }
};

TEST_F(RotationTest, TheDoubleClickSetsUpTheTurnAndTouchesNoShape) {
  const ShapeSet pieces = board.pieces;
  DoubleClick(kRight, 30, 130);
  EXPECT_EQ(board.rotateSign, 1);
  EXPECT_EQ(double{board.hitPoint.x}, 30.0);
  EXPECT_EQ(double{board.hitPoint.y}, 130.0);
  EXPECT_EQ(board.dragTarget, kDragPieces);
  EXPECT_EQ(0, std::memcmp(&pieces, &board.pieces, sizeof pieces));
  EXPECT_TRUE(Invalidated().empty());

  Release(kRight, 30, 130);
  DoubleClick(kLeft, 85, 285);  // the middle of the square, piece 5
  EXPECT_EQ(board.selected, 5);
  EXPECT_EQ(board.rotateSign, -1);
  EXPECT_EQ(board.mouseMode, kMouseRotate);
}

struct TurnCase {
  const Button* button;
  std::vector<int> xs;  // the moves after the double-click, y kept at 130
  double turn;          // radians, clockwise positive
};

TEST_F(RotationTest, SidewaysMovesTurnByTheDistanceWithTheSenseOfTheButton) {
  const std::vector<TurnCase> cases{
      {&kRight, {100, 300}, 0.1},  // 200 pixels at once: 0.1 radian
      {&kRight, {300, 100}, 0.1},  // to the left: clockwise as well
      {&kLeft, {100, 300}, -0.1},  // the left button turns counter-clockwise
      {&kLeft, {300, 100}, -0.1},
      {&kRight, {500, 480, 500, 560}, 0.05},  // the turns add up: 20 + 20 + 60 pixels
      {&kLeft, {639, 0}, -0.3195},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button->name << " button, " << c.xs.size() << " moves to "
                                    << c.xs.back());
    SendMessage(mainWindow, WM_COMMAND, 22, 0);
    const ShapeSet before = board.pieces;
    const Shape start = board.pieces.shapes[0];
    DoubleClickPiece0(*c.button);
    platform::testing::ClearRecord();
    for (int x : c.xs) Move(x, 130, c.button->keys);
    EXPECT_NEAR(TurnAbout(start, board.pieces.shapes[0], 30, 130), c.turn, 1e-9);
    EXPECT_EQ(Invalidated().size(), 2 * (c.xs.size() - 1));
    EXPECT_EQ(board.lastMouse.x, c.xs.back());
    for (int i = 1; i < 7; ++i) EXPECT_EQ(Vertices(board.pieces.shapes[i]), Vertices(before.shapes[i])) << i;
    Release(*c.button, c.xs.back(), 130);
    EXPECT_EQ(board.mouseMode, kMouseIdle);
  }
}

TEST_F(RotationTest, OneStepTurnsAboutTheDoubleClickPointAndRepaintsOldAndNewPlace) {
  const Shape start = board.pieces.shapes[0];
  DoubleClickPiece0(kRight);

  Move(100, 130, MK_RBUTTON);
  EXPECT_EQ(0, std::memcmp(&start, &board.pieces.shapes[0], sizeof start)) << "the first move only records";
  EXPECT_EQ(board.lastMouse.x, 100);
  EXPECT_EQ(board.lastMouse.y, 130);
  EXPECT_TRUE(Invalidated().empty());

  Move(300, 170, MK_RBUTTON);  // the vertical travel is not used
  Shape expected = start;
  RotateShape(expected, board.hitPoint, 200 / 2000.0);
  EXPECT_EQ(0, std::memcmp(&expected, &board.pieces.shapes[0], sizeof expected));
  ExpectInvalidated({PolygonRegion(start), PolygonRegion(expected)});
  EXPECT_EQ(board.lastMouse.y, 170);

  // A vertical move turns by 0 and still repaints both places.
  platform::testing::ClearRecord();
  const Shape now = board.pieces.shapes[0];
  Move(300, 20, MK_RBUTTON);
  EXPECT_NEAR(TurnAbout(now, board.pieces.shapes[0], 30, 130), 0, 1e-12);
  ExpectInvalidated({PolygonRegion(now), PolygonRegion(board.pieces.shapes[0])});
}

TEST_F(RotationTest, TheFirstMoveNeverTurnsHoweverFarItGoes) {
  const Shape start = board.pieces.shapes[0];
  DoubleClickPiece0(kLeft);
  Move(639, 479, MK_LBUTTON);
  EXPECT_EQ(0, std::memcmp(&start, &board.pieces.shapes[0], sizeof start));
  EXPECT_TRUE(Invalidated().empty());
}

TEST_F(RotationTest, ADoubleClickAfterAFlipTurnsNothing) {
  // The first press lies near edge 2 of piece 0 and flips it away from the
  // cursor; the double-click then finds no piece there.
  DoubleClick(kRight, 15, 130);
  const std::vector<XY> flipped{{10, 110}, {-90, 110}, {10, 210}};
  EXPECT_EQ(Vertices(board.pieces.shapes[0]), flipped);
  EXPECT_EQ(board.selected, -1);
  EXPECT_EQ(board.mouseMode, kMouseRotate);
  const ShapeSet pieces = board.pieces;
  platform::testing::ClearRecord();
  Move(100, 130, MK_RBUTTON);
  Move(300, 130, MK_RBUTTON);
  EXPECT_EQ(0, std::memcmp(&pieces, &board.pieces, sizeof pieces));
  EXPECT_TRUE(Invalidated().empty());
  EXPECT_EQ(board.lastMouse.x, 300) << "the moves still record where the mouse is";
}

TEST_F(RotationTest, WhereDoubleClickedPiecesOverlapTheLowestIndexTurns) {
  board.pieces.shapes[5] = MakeShape({{20, 120}, {70, 120}, {70, 170}, {20, 170}}, 0);
  const Shape square = board.pieces.shapes[5];
  DoubleClick(kRight, 35, 135);
  EXPECT_EQ(board.selected, 0);
  Move(100, 135);
  Move(200, 135);
  EXPECT_EQ(0, std::memcmp(&square, &board.pieces.shapes[5], sizeof square));
}

TEST_F(RotationTest, ACentreOnAVertexKeepsThatVertexAndAPressEndsTheTurn) {
  // With Group Move on the first press flips nothing, even on a corner.
  board.groupMove = 1;
  DoubleClick(kLeft, 60, 260);  // the apex of piece 2, counted inside it
  ASSERT_EQ(board.selected, 2);
  const Shape start = board.pieces.shapes[2];
  Move(100, 260);
  Move(400, 260);
  const Shape turned = board.pieces.shapes[2];
  const double apexX = turned.vertices[1].x, apexY = turned.vertices[1].y;
  EXPECT_EQ(apexX, 60.0);
  EXPECT_EQ(apexY, 260.0);
  const double x0 = turned.vertices[0].x, y0 = turned.vertices[0].y;
  EXPECT_NE(x0, start.vertices[0].x + 0.0);
  EXPECT_NE(y0, start.vertices[0].y + 0.0);

  Press(kLeft, 400, 400);  // a press anywhere: drag mode again
  EXPECT_EQ(board.mouseMode, kMouseDrag);
}

}  // namespace
}  // namespace gesture_test
