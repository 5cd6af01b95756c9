// SPDX-License-Identifier: MIT
// Press, drag and release through the main window procedure: which Shape a
// press takes, the flip near an edge, the group and silhouette drags, and
// exactly which areas every step asks to be painted again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/interaction/gesture_fixture.h"

namespace gesture_test {
namespace {

std::vector<XY> Moved(const std::vector<XY>& points, double dx, double dy) {
  std::vector<XY> moved;
  for (const XY& p : points) moved.emplace_back(p.first + dx, p.second + dy);
  return moved;
}

std::vector<std::vector<XY>> AllVertices(const ShapeSet& set) {
  std::vector<std::vector<XY>> all;
  for (int i = 0; i < ShapeCount(set); ++i) all.push_back(Vertices(set.shapes[i]));
  return all;
}

class ButtonTest : public GestureTest, public ::testing::WithParamInterface<Button> {};

TEST_P(ButtonTest, DraggingAPieceMovesItAndRepaintsItsOldAndNewPlace) {
  const Button& button = GetParam();
  const ShapeSet before = board.pieces;
  const Shape start = board.pieces.shapes[0];

  Press(button, 30, 130);  // inside piece 0, far from its edges
  EXPECT_EQ(board.selected, 0);
  EXPECT_EQ(board.dragTarget, kDragPieces);
  EXPECT_EQ(board.mouseMode, kMouseDrag);
  EXPECT_EQ(board.lastMouse.x, 30);
  EXPECT_EQ(board.lastMouse.y, 130);
  EXPECT_EQ(double{board.hitPoint.x}, 30.0);
  EXPECT_EQ(double{board.hitPoint.y}, 130.0);
  EXPECT_TRUE(Invalidated().empty()) << "a press without a flip repaints nothing";

  Move(50, 140, button.keys);
  const Shape once = board.pieces.shapes[0];
  EXPECT_EQ(Vertices(once), Moved(Vertices(start), 20, 10));
  ExpectInvalidated({PolygonRegion(start), PolygonRegion(once)});
  EXPECT_EQ(board.lastMouse.x, 50);
  EXPECT_EQ(board.lastMouse.y, 140);

  // Each later move measures from the one before it.
  platform::testing::ClearRecord();
  Move(45, 152, button.keys);
  EXPECT_EQ(Vertices(board.pieces.shapes[0]), Moved(Vertices(start), 15, 22));
  ExpectInvalidated({PolygonRegion(once), PolygonRegion(board.pieces.shapes[0])});

  for (int i = 1; i < 7; ++i) EXPECT_EQ(Vertices(board.pieces.shapes[i]), Vertices(before.shapes[i])) << i;

  platform::testing::ClearRecord();
  Release(button, 45, 152);
  EXPECT_EQ(board.mouseMode, kMouseIdle);
  EXPECT_EQ(board.selected, -1);
  EXPECT_EQ(board.lastMouse.x, -1);
  EXPECT_EQ(board.lastMouse.y, 152) << "the release clears only x";
  EXPECT_EQ(board.dragTarget, kDragPieces);
  EXPECT_EQ(double{board.hitPoint.x}, 30.0);
  EXPECT_TRUE(Invalidated().empty()) << "a release repaints nothing";
}

TEST_P(ButtonTest, AFlipByThePressStaysAndTheFlippedPieceFollowsTheMouse) {
  const Button& button = GetParam();
  Press(button, 15, 130);
  Release(button, 15, 130);
  const std::vector<XY> flipped{{10, 110}, {-90, 110}, {10, 210}};
  EXPECT_EQ(Vertices(board.pieces.shapes[0]), flipped);

  Press(button, 8, 150);  // inside the flipped piece, near its edge x = 10
  EXPECT_EQ(board.selected, 0);
  Release(button, 8, 150);
  EXPECT_EQ(Vertices(board.pieces.shapes[0]), (std::vector<XY>{{10, 110}, {110, 110}, {10, 210}}))
      << "flipped back over the same edge";

  Press(button, 15, 130);
  Move(25, 135, button.keys);
  EXPECT_EQ(Vertices(board.pieces.shapes[0]), Moved(flipped, 10, 5))
      << "the piece follows although it no longer lies under the cursor";
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonTest, ::testing::Values(kLeft, kRight),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GestureTest, TheStartingLayoutsFirstTriangleInvalidatesExactlyItsPixels) {
  // Pixel (x, y) lies in the triangle (10, 110), (110, 110), (10, 210)
  // exactly when x >= 10, y >= 110 and x + y < 220: 5050 pixels.
  Press(kLeft, 30, 130);
  Move(30, 130);
  const std::vector<QRegion> regions = Invalidated();
  ASSERT_EQ(regions.size(), 2u) << "a move of zero still repaints the old and the new place";
  for (const QRegion& region : regions) {
    EXPECT_EQ(Area(region), 5050);
    for (const QRect& r : region) {
      EXPECT_GE(r.left(), 10);
      EXPECT_GE(r.top(), 110);
      EXPECT_LT(r.right() + r.top(), 220) << "the rightmost pixel of the rect's top row";
    }
  }
  EXPECT_EQ(Vertices(board.pieces.shapes[0]), (std::vector<XY>{{10, 110}, {110, 110}, {10, 210}}));
}

TEST_F(GestureTest, TheLowestIndexWinsWherePiecesOverlap) {
  // The square (piece 5) laid over the middle of piece 0.
  board.pieces.shapes[5] = MakeShape({{20, 120}, {70, 120}, {70, 170}, {20, 170}}, 0);
  const Shape square = board.pieces.shapes[5];
  Press(kLeft, 35, 135);
  EXPECT_EQ(board.selected, 0);
  Move(235, 185);
  EXPECT_EQ(Vertices(board.pieces.shapes[5]), Vertices(square));
  Release(kLeft, 235, 185);

  // With piece 0 gone from there, the same press takes the square.
  Press(kLeft, 35, 135);
  EXPECT_EQ(board.selected, 5);
  Move(40, 145);
  EXPECT_EQ(Vertices(board.pieces.shapes[5]), Moved(Vertices(square), 5, 10));
}

TEST_F(GestureTest, APieceWinsOverTheSilhouette) {
  board.puzzle = TwoShapeSilhouette();
  const ShapeSet silhouette = board.puzzle;
  const Shape square = board.pieces.shapes[5];
  Press(kLeft, 80, 280);  // piece 5, the square, over silhouette Shape 0
  EXPECT_EQ(board.selected, 5);
  EXPECT_EQ(board.dragTarget, kDragPieces);
  Move(90, 300);
  EXPECT_EQ(Vertices(board.pieces.shapes[5]), Moved(Vertices(square), 10, 20));
  EXPECT_EQ(AllVertices(board.puzzle), AllVertices(silhouette));
}

// Presses near an edge: with Group Move off the piece flips over that edge
// at once, before any move; with it on nothing flips.
struct FlipCase {
  int x, y;
  int piece;
  std::vector<XY> flipped;
};

TEST_F(GestureTest, APressNearAnEdgeFlipsAtOnceOnlyWithGroupMoveOff) {
  const std::vector<FlipCase> cases{
      {15, 130, 0, {{10, 110}, {-90, 110}, {10, 210}}},   // 5 from the vertical edge 2
      {30, 112, 0, {{10, 110}, {110, 110}, {10, 10}}},    // 2 from the top edge 0
      {60, 158, 0, {{110, 210}, {110, 110}, {10, 210}}},  // near the slanted edge 1: onto piece 1
      {104, 150, 1, {{110, 110}, {110, 210}, {210, 210}}},
  };
  for (const FlipCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "press at (" << c.x << ", " << c.y << ")");
    for (std::uint8_t group : {0, 1}) {
      SCOPED_TRACE(group ? "Group Move on" : "Group Move off");
      SendMessage(mainWindow, WM_COMMAND, 22, 0);  // the starting layout again
      board.groupMove = group;
      const ShapeSet before = board.pieces;
      platform::testing::ClearRecord();

      Press(kLeft, c.x, c.y);
      EXPECT_EQ(board.selected, c.piece);
      if (group == 0) {
        EXPECT_EQ(Vertices(board.pieces.shapes[c.piece]), c.flipped);
        ExpectInvalidated(
            {PolygonRegion(before.shapes[c.piece]), PolygonRegion(board.pieces.shapes[c.piece])});
      } else {
        EXPECT_EQ(AllVertices(board.pieces), AllVertices(before));
        EXPECT_TRUE(Invalidated().empty());
      }
      Release(kLeft, c.x, c.y);
    }
  }
}

TEST_F(GestureTest, GroupMoveMovesEveryPieceAndNeverTheSilhouette) {
  board.puzzle = TwoShapeSilhouette();
  const ShapeSet silhouette = board.puzzle;
  SendMessage(mainWindow, WM_COMMAND, 25, 0);  // Group Move on
  ASSERT_EQ(board.groupMove, 1);
  const ShapeSet before = board.pieces;

  Press(kLeft, 80, 280);  // on the square, which lies over the silhouette
  EXPECT_EQ(board.selected, 5);
  platform::testing::ClearRecord();
  Move(70, 300);
  std::vector<QRegion> expected;
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Vertices(board.pieces.shapes[i]), Moved(Vertices(before.shapes[i]), -10, 20)) << i;
    expected.push_back(PolygonRegion(before.shapes[i]));
    expected.push_back(PolygonRegion(board.pieces.shapes[i]));
  }
  ExpectInvalidated(expected);
  EXPECT_EQ(AllVertices(board.puzzle), AllVertices(silhouette));
  Release(kLeft, 70, 300);

  // A press on the silhouette away from the pieces drags the silhouette
  // alone, Group Move or not.
  const ShapeSet pieces = board.pieces;
  Press(kLeft, 200, 200);
  EXPECT_EQ(board.dragTarget, kDragPuzzle);
  Move(210, 190);
  EXPECT_EQ(AllVertices(board.pieces), AllVertices(pieces));
  EXPECT_EQ(Vertices(board.puzzle.shapes[0]), Moved(Vertices(silhouette.shapes[0]), 10, -10));
}

TEST_F(GestureTest, APressThatMissesThePiecesDragsTheSilhouetteInEveryFileMode) {
  for (std::uint8_t mode : {kFilePlay, kFileEdit, kFileNone}) {
    SCOPED_TRACE(testing::Message() << "file mode " << int(mode));
    board.fileMode = mode;
    board.puzzle = TwoShapeSilhouette();
    const ShapeSet silhouette = board.puzzle;
    const ShapeSet pieces = board.pieces;
    platform::testing::ClearRecord();

    Press(kRight, 302, 150);  // in silhouette Shape 1, 2 from its edge x = 300
    EXPECT_EQ(board.selected, 1) << "selected names the silhouette Shape";
    EXPECT_EQ(board.dragTarget, kDragPuzzle);
    EXPECT_EQ(board.lastMouse.x, 302);
    EXPECT_EQ(AllVertices(board.puzzle), AllVertices(silhouette)) << "the silhouette never flips";
    EXPECT_TRUE(Invalidated().empty());

    Move(290, 165);
    std::vector<QRegion> expected;
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Vertices(board.puzzle.shapes[i]), Moved(Vertices(silhouette.shapes[i]), -12, 15)) << i;
      expected.push_back(PolygonRegion(silhouette.shapes[i]));
      expected.push_back(PolygonRegion(board.puzzle.shapes[i]));
    }
    ExpectInvalidated(expected);
    EXPECT_EQ(board.selected, 1);
    EXPECT_EQ(AllVertices(board.pieces), AllVertices(pieces));
    Release(kRight, 290, 165);
    EXPECT_EQ(board.selected, -1);
  }
}

TEST_F(GestureTest, MovesWithoutAReferencePositionChangeNothing) {
  board.puzzle = TwoShapeSilhouette();
  const auto expectStill = [this](const char* when) {
    SCOPED_TRACE(when);
    const ShapeSet pieces = board.pieces;
    const ShapeSet silhouette = board.puzzle;
    platform::testing::ClearRecord();
    for (int x : {0, 30, 200, 320, 639}) Move(x, 150, MK_LBUTTON);
    EXPECT_EQ(AllVertices(board.pieces), AllVertices(pieces));
    EXPECT_EQ(AllVertices(board.puzzle), AllVertices(silhouette));
    EXPECT_TRUE(Invalidated().empty());
  };

  expectStill("before any press");
  EXPECT_EQ(board.mouseMode, kMouseDrag);

  Press(kLeft, 30, 130);
  Move(40, 130);
  Release(kLeft, 40, 130);
  expectStill("after a release");

  Press(kLeft, 600, 20);  // neither a piece nor the silhouette
  EXPECT_EQ(board.mouseMode, kMouseDrag);
  EXPECT_EQ(double{board.hitPoint.x}, 600.0);
  EXPECT_EQ(board.lastMouse.x, -1);
  expectStill("after a press that misses");

  Press(kLeft, 200, 200);
  Move(205, 205);
  Release(kLeft, 205, 205);
  Press(kLeft, 600, 20);
  expectStill("after a silhouette drag and a press that misses");
}

TEST_F(GestureTest, ASelectedIndexBeyondThePiecesMovesNothing) {
  Press(kLeft, 80, 280);  // piece 5
  ASSERT_EQ(board.selected, 5);
  board.pieces.count = 4;  // as if the pieces were replaced mid-drag
  const ShapeSet pieces = board.pieces;
  Move(90, 290);
  EXPECT_EQ(0, std::memcmp(&pieces, &board.pieces, sizeof pieces));
  EXPECT_TRUE(Invalidated().empty());
  board.selected = -7;
  Move(95, 295);
  EXPECT_EQ(0, std::memcmp(&pieces, &board.pieces, sizeof pieces));
  EXPECT_TRUE(Invalidated().empty());
}

TEST_F(GestureTest, ShapeAndVertexCountsBeyondTheSlotsAreClamped) {
  // Counts as a damaged file could give them: every slot is moved, nothing
  // beyond the records.
  board.puzzle = TwoShapeSilhouette();
  board.puzzle.count = 300;
  board.puzzle.shapes[0].count = 99;
  board.puzzle.shapes[1].count = -4;
  const ShapeSet before = board.puzzle;
  Press(kLeft, 200, 200);
  ASSERT_EQ(board.dragTarget, kDragPuzzle);
  Move(201, 200);
  EXPECT_EQ(Invalidated().size(), 16u);
  for (int v = 0; v < kMaxVertices; ++v) {
    const double x = board.puzzle.shapes[0].vertices[v].x, was = before.shapes[0].vertices[v].x;
    EXPECT_EQ(x, was + 1) << v;
  }
  const double untouched = board.puzzle.shapes[1].vertices[0].x;
  EXPECT_EQ(untouched, 300.0);
}

}  // namespace
}  // namespace gesture_test
