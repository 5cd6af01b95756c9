// SPDX-License-Identifier: MIT
// The solved rule on every puzzle of every shipped puzzle set: the
// silhouette's own Shapes solve it, exactly and within the tolerance, and
// one piece 6 pixels off or turned by 5 degrees, stacked pieces or a bare
// part do not; another arrangement of the same outline solves it too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "model/puzzlename.h"
#include "model/solved.h"
#include "model/validate.h"
#include "tests/support/puzzles.h"

namespace {

using namespace puzzle_test;

struct Puzzle {
  std::string where;
  ShapeSet set;
};

// Every record of every data/*.gdb.
std::vector<Puzzle> ShippedPuzzles() {
  std::vector<Puzzle> puzzles;
  for (const std::filesystem::path& set : ShippedSets()) {
    std::ifstream in(set, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t r = 0; r + kRecordSize <= bytes.size(); r += kRecordSize) {
      Puzzle puzzle{set.filename().string() + " record " + std::to_string(r / kRecordSize), {}};
      std::memcpy(&puzzle.set, bytes.data() + r, kRecordSize);
      puzzles.push_back(puzzle);
    }
  }
  return puzzles;
}

int Solved(const ShapeSet& pieces, const ShapeSet& puzzle) {
  PieceMatch match;
  return PuzzleSolved(pieces, puzzle, &match);
}

TEST(Solved, EveryShippedPuzzleBySilhouetteShapesExactlyAndWithinTheTolerance) {
  const std::vector<Puzzle> puzzles = ShippedPuzzles();
  ASSERT_GE(puzzles.size(), 64u);
  std::mt19937 random(12);
  for (const Puzzle& p : puzzles) {
    SCOPED_TRACE(p.where);
    EXPECT_TRUE(Solved(p.set, p.set));
    for (int round = 0; round < 3; ++round) EXPECT_TRUE(Solved(WithinTolerance(p.set, random), p.set));
  }
}

TEST(Solved, NotWithOnePieceSixPixelsOffOrTurnedFiveDegrees) {
  const double directions[][2] = {{1, 0}, {0, 1}, {-M_SQRT1_2, M_SQRT1_2}, {-M_SQRT1_2, -M_SQRT1_2}};
  for (const Puzzle& p : ShippedPuzzles()) {
    SCOPED_TRACE(p.where);
    for (int k = 0; k < p.set.count; ++k) {
      SCOPED_TRACE("piece " + std::to_string(k));
      for (const auto& d : directions) {
        ShapeSet pieces = p.set;
        Move(pieces.shapes[k], 6 * d[0], 6 * d[1]);
        EXPECT_FALSE(Solved(pieces, p.set)) << "moved by (" << 6 * d[0] << ", " << 6 * d[1] << ")";
      }
      for (double turn : {5.0, -5.0}) {
        ShapeSet pieces = p.set;
        Turn(pieces.shapes[k], turn * kDegree);
        EXPECT_FALSE(Solved(pieces, p.set)) << "turned by " << turn;
      }
    }
  }
}

TEST(Solved, NotWithPiecesStackedOrPartOfTheFigureBare) {
  const std::vector<Puzzle> puzzles = ShippedPuzzles();
  ASSERT_FALSE(puzzles.empty());
  const ShapeSet& figure = puzzles[0].set;
  // The two small triangles on one place.
  ShapeSet stacked = figure;
  stacked.shapes[6] = stacked.shapes[4];
  EXPECT_FALSE(Solved(stacked, figure));
  // The square taken away to the side of the board.
  ShapeSet bare = figure;
  Move(bare.shapes[5], 0, 300);
  EXPECT_FALSE(Solved(bare, figure));
  // Nothing to solve.
  EXPECT_FALSE(Solved(figure, ShapeSet{}));
  EXPECT_FALSE(Solved(ShapeSet{}, figure));
}

// The square figure turned a quarter about its centre is the same outline
// with the pieces in other places: hardly a piece lies on its own Shape.
TEST(Solved, AnotherArrangementOfTheSameOutline) {
  const Puzzle* square = nullptr;
  const std::vector<Puzzle> puzzles = ShippedPuzzles();
  char name[kMaxPuzzleName + 1];
  for (const Puzzle& p : puzzles) {
    if (PuzzleName(p.set, name, sizeof name) && std::string(name) == "Square") square = &p;
  }
  ASSERT_NE(square, nullptr) << "the default set names its square \"Square\"";
  // Its centre: the middle of the box round it.
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (int k = 0; k < square->set.count; ++k) {
    for (int j = 0; j < square->set.shapes[k].count; ++j) {
      left = std::fmin(left, square->set.shapes[k].vertices[j].x);
      right = std::fmax(right, square->set.shapes[k].vertices[j].x);
      top = std::fmin(top, square->set.shapes[k].vertices[j].y);
      bottom = std::fmax(bottom, square->set.shapes[k].vertices[j].y);
    }
  }
  const double cx = (left + right) / 2, cy = (top + bottom) / 2;
  ShapeSet pieces = square->set;
  for (int k = 0; k < pieces.count; ++k) {
    for (int j = 0; j < pieces.shapes[k].count; ++j) {
      const double x = pieces.shapes[k].vertices[j].x - cx, y = pieces.shapes[k].vertices[j].y - cy;
      pieces.shapes[k].vertices[j].x = cx - y;
      pieces.shapes[k].vertices[j].y = cy + x;
    }
  }
  PieceMatch match;
  EXPECT_TRUE(PuzzleSolved(pieces, square->set, &match));
  EXPECT_LT(match.matched, 7);
  // Moved off a little, it is not.
  Move(pieces.shapes[2], 6, 0);
  EXPECT_FALSE(PuzzleSolved(pieces, square->set, &match));
}

TEST(Solved, SnapSetsEachPieceWithinTheToleranceExactlyOntoItsShape) {
  const std::vector<Puzzle> puzzles = ShippedPuzzles();
  ASSERT_FALSE(puzzles.empty());
  const ShapeSet& figure = puzzles[3].set;
  std::mt19937 random(5);
  ShapeSet pieces = WithinTolerance(figure, random);
  Move(pieces.shapes[0], 40, 0);  // out of reach: stays where it is
  const Shape away = pieces.shapes[0];
  PieceMatch match;
  EXPECT_FALSE(PuzzleSolved(pieces, figure, &match));
  EXPECT_EQ(match.matched, 6);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(SnapPiece(pieces.shapes[k], k, figure, match), k == 0 ? 0 : 1);
  EXPECT_EQ(std::memcmp(&pieces.shapes[0], &away, sizeof away), 0);
  for (int k = 1; k < 7; ++k) {
    // The same polygon: every vertex of the piece is a vertex of its Shape.
    const Shape& onto = figure.shapes[match.shape[k]];
    for (int j = 0; j < pieces.shapes[k].count; ++j) {
      bool found = false;
      for (int i = 0; i < onto.count; ++i) {
        found |= pieces.shapes[k].vertices[j].x == onto.vertices[i].x &&
                 pieces.shapes[k].vertices[j].y == onto.vertices[i].y;
      }
      EXPECT_TRUE(found) << "piece " << k << " vertex " << j;
    }
  }
}

// Silhouettes whose coordinates would have the cover measured over rows
// without end: the measure gives up on them, whatever pieces lie in their
// rows, and the record rule says they do not fit on the board. Every
// shipped puzzle fits.
TEST(Solved, FarOffSilhouettesEndAndDoNotFit) {
  struct Case {
    const char* what;
    double y0, y1, x;
  };
  const Case cases[] = {
      {"across all doubles", -1e300, 1e300, 300},
      {"ten million rows", -1e7, 1e7, 300},
      {"a sliver of 100 000 rows", 480 - 1e5, 480, 300},
      {"a small figure where rows no longer move", 1e300, 1e300 + 1e285, 300},
      {"a small figure far right", 100, 300, 1e9},
  };
  const std::vector<Puzzle> puzzles = ShippedPuzzles();
  ASSERT_FALSE(puzzles.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeSet far{};
    far.count = 1;
    far.shapes[0].count = 3;
    const double xy[3][2] = {{c.x, c.y0}, {c.x, c.y1}, {c.x + 1, c.y0}};
    for (int j = 0; j < 3; ++j) {
      far.shapes[0].vertices[j].x = xy[j][0];
      far.shapes[0].vertices[j].y = xy[j][1];
    }
    EXPECT_EQ(RecordProblemOf(far), kRecordBeyondBoard);
    ShapeSet pieces = far;  // the same far-off Shape: lies on it, and covers it
    EXPECT_TRUE(Solved(pieces, far));
    Move(pieces.shapes[0], 0.5, 0);  // off it: the cover would be measured
    EXPECT_FALSE(std::isfinite(CoverError(pieces, far, kCoverSlack)) &&
                 CoverError(pieces, far, kCoverSlack) <= kCoverSlack);
    EXPECT_FALSE(Solved(puzzles[0].set, far));
  }
  for (const Puzzle& p : puzzles) EXPECT_EQ(RecordProblemOf(p.set), kRecordSound) << p.where;
}

}  // namespace
