// SPDX-License-Identifier: MIT
// Random gestures on the real game for a while: presses on and near the
// pieces, drags, flips, turns, group drags, silhouette drags, Solve,
// Initial, Border and Group Move, with their paints. However long it runs,
// each piece stays the piece it was: as many vertices, finite coordinates,
// the same sides and the same area; the silhouette too.
//
// The test command runs a short soak; a long one:
//   TGW_SOAK_STEPS=1000000 build/soak_test
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "app/winmain.h"
#include "model/board.h"
#include "tests/support/game.h"
#include "tests/support/gestures.h"

namespace {

// What must not change about a Shape while it is moved, flipped and turned.
struct Measure {
  int vertices = 0;
  std::vector<double> sides;  // sorted
  double area = 0;
};

Measure MeasureOf(const Shape& shape) {
  Measure m;
  m.vertices = VertexCount(shape);
  for (int i = 0; i < m.vertices; ++i) {
    const GeoPoint& a = shape.vertices[i];
    const GeoPoint& b = shape.vertices[(i + 1) % m.vertices];
    m.sides.push_back(std::hypot(b.x - a.x, b.y - a.y));
    m.area += a.x * b.y - b.x * a.y;
  }
  std::sort(m.sides.begin(), m.sides.end());
  m.area = std::abs(m.area) / 2;
  return m;
}

std::vector<Measure> MeasuresOf(const ShapeSet& set) {
  std::vector<Measure> measures;
  for (int i = 0; i < ShapeCount(set); ++i) measures.push_back(MeasureOf(set.shapes[i]));
  return measures;
}

// Empty when set is still made of the Shapes measured, else what differs.
std::string Unsound(const ShapeSet& set, const std::vector<Measure>& before) {
  constexpr double kTolerance = 1e-6;
  if (ShapeCount(set) != static_cast<int>(before.size())) return "the number of Shapes changed";
  for (std::size_t i = 0; i < before.size(); ++i) {
    const Shape& shape = set.shapes[i];
    for (int v = 0; v < VertexCount(shape); ++v) {
      if (!std::isfinite(shape.vertices[v].x) || !std::isfinite(shape.vertices[v].y))
        return "Shape " + std::to_string(i) + " has a coordinate that is not finite";
    }
    const Measure now = MeasureOf(shape);
    if (now.vertices != before[i].vertices) return "Shape " + std::to_string(i) + " lost or gained a vertex";
    for (std::size_t k = 0; k < now.sides.size(); ++k) {
      if (std::abs(now.sides[k] - before[i].sides[k]) > kTolerance * (1 + before[i].sides[k]))
        return "a side of Shape " + std::to_string(i) + " changed its length";
    }
    if (std::abs(now.area - before[i].area) > kTolerance * (1 + before[i].area))
      return "Shape " + std::to_string(i) + " changed its area";
  }
  return "";
}

long Steps() {
  const char* steps = std::getenv("TGW_SOAK_STEPS");
  return steps ? std::atol(steps) : 100000;
}

class Soak : public game_test::GameTest {};

TEST_F(Soak, RandomGesturesKeepEveryPieceWhole) {
  game_test::WriteRecords("tgwsets.gdb", {game_test::MarkerRecord(400, 150)});
  StartGame();
  ASSERT_EQ(ShapeCount(board.pieces), 7);
  const std::vector<Measure> pieces = MeasuresOf(board.pieces);
  const std::vector<Measure> silhouette = MeasuresOf(board.puzzle);
  std::mt19937 random(1222);
  const auto pick = [&random](int below) {
    return static_cast<int>(random() % static_cast<unsigned>(below));
  };
  // Most presses land on a corner of a piece or the silhouette, or close to
  // one, where flips and grabs happen; the rest anywhere in the window.
  const auto target = [&](gestures::Step& step) {
    const ShapeSet& set = pick(5) == 0 ? board.puzzle : board.pieces;
    const int count = ShapeCount(set);
    if (count == 0 || pick(4) == 0) {
      step.x = static_cast<std::int16_t>(pick(640));
      step.y = static_cast<std::int16_t>(pick(480));
      return;
    }
    const Shape& shape = set.shapes[pick(count)];
    const GeoPoint& corner = shape.vertices[pick(std::max(1, VertexCount(shape)))];
    step.x = static_cast<std::int16_t>(std::clamp(std::lround(corner.x) + pick(31) - 15, 0L, 639L));
    step.y = static_cast<std::int16_t>(std::clamp(std::lround(corner.y) + pick(31) - 15, 0L, 479L));
  };
  std::int16_t x = 320, y = 240;
  long grabbed = 0, turned = 0;
  const long steps = Steps();
  for (long n = 1; n <= steps; ++n) {
    gestures::Step step{};
    const int roll = pick(100);
    if (roll < 55) {
      step.kind = gestures::kMove;
      x = static_cast<std::int16_t>(std::clamp(x + pick(41) - 20, 0, 639));
      y = static_cast<std::int16_t>(std::clamp(y + pick(41) - 20, 0, 479));
      step.x = x;
      step.y = y;
    } else if (roll < 97) {
      static constexpr std::uint8_t kinds[] = {
          gestures::kLeftDown,        gestures::kRightDown,        gestures::kLeftUp, gestures::kRightUp,
          gestures::kLeftDoubleClick, gestures::kRightDoubleClick, gestures::kPaint};
      step.kind = kinds[pick(7)];
      target(step);
      x = step.x;
      y = step.y;
    } else {
      step.kind = gestures::kBoardCommand;
      step.x = static_cast<std::int16_t>(pick(4));
    }
    gestures::Run(step);
    grabbed += board.selected >= 0 && step.kind == gestures::kMove;
    turned += board.mouseMode == kMouseRotate && step.kind == gestures::kMove;
    if (n % 500 == 0 || n == steps) {
      gestures::Run({gestures::kPaint, 0, 0});
      platform::testing::ClearRecord();
      ASSERT_EQ(Unsound(board.pieces, pieces), "") << "after " << n << " steps";
      ASSERT_EQ(Unsound(board.puzzle, silhouette), "") << "after " << n << " steps";
      ASSERT_GE(board.selected, -1);
      ASSERT_LT(board.selected, 7);
    }
  }
  gestures::Finish();
  // The gestures did what they are for, many times over.
  EXPECT_GT(grabbed, steps / 20);
  EXPECT_GT(turned, steps / 200);
}

}  // namespace
