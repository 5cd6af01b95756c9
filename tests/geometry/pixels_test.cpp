// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/pixels.h"
#include "pieces.h"

namespace {

struct Rounding {
  double coordinate;
  int pixel;
};

POINT Convert(double x, double y) {
  POINT pts[1] = {{123, 456}};
  CopyShapetotype(pts, MakeShape({{x, y}}));
  return pts[0];
}

TEST(CopyShapetotype, RoundsEachCoordinateByTheSameRule) {
  const double inf = std::numeric_limits<double>::infinity();
  const Rounding cases[] = {
      {10.0, 10},
      {10.4, 10},
      {10.5, 10},
      {10.51, 11},
      {10.7, 11},
      {0.5, 0},
      {0.51, 1},
      {-0.6, 0},
      {-2.5, -2},
      {-2.7, -2},
      {0.0, 0},
      {-0.0, 0},
      // Beyond what a 16-bit pixel holds: pinned to the nearest one.
      {32767.4, 32767},
      {32767.7, 32767},
      {32768.0, 32767},
      {1e300, 32767},
      {inf, 32767},
      {-32768.9, -32768},
      {-32769.0, -32768},
      {-1e300, -32768},
      {-inf, -32768},
      {std::nan(""), 0},
  };
  for (const Rounding& c : cases) {
    POINT asX = Convert(c.coordinate, 1);
    POINT asY = Convert(1, c.coordinate);
    EXPECT_EQ(asX.x, c.pixel) << "x = " << c.coordinate;
    EXPECT_EQ(asX.y, 1);
    EXPECT_EQ(asY.x, 1);
    EXPECT_EQ(asY.y, c.pixel) << "y = " << c.coordinate;
  }
}

TEST(CopyShapetotype, RoundsXAndYIndependently) {
  POINT p = Convert(10.5, 10.51);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 11);
  p = Convert(-0.7, 3.5);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 3);
}

// Fills 30 points with a marker, converts, and reports how many leading
// points were written (the rest must still hold the marker).
int PointsWritten(const Shape& shape, POINT (&pts)[30]) {
  for (POINT& p : pts) p = {-7, -7};
  CopyShapetotype(pts, shape);
  int written = 0;
  while (written < 30 && !(pts[written].x == -7 && pts[written].y == -7)) ++written;
  for (int i = written; i < 30; ++i) {
    EXPECT_EQ(pts[i].x, -7) << i;
    EXPECT_EQ(pts[i].y, -7) << i;
  }
  return written;
}

TEST(CopyShapetotype, WritesOnlyThePointsOfTheVerticesInUse) {
  POINT pts[30];
  Shape triangle = MakeShape({{10, 110}, {110.6, 110}, {10, 209.5}});
  ASSERT_EQ(PointsWritten(triangle, pts), 3);
  EXPECT_EQ(pts[1].x, 111);
  EXPECT_EQ(pts[2].y, 209);

  Shape empty = triangle;
  empty.count = 0;
  EXPECT_EQ(PointsWritten(empty, pts), 0);
  empty.count = -3;
  EXPECT_EQ(PointsWritten(empty, pts), 0);

  // A count from a file beyond the five slots reads the five slots only.
  Shape square = MakeShape({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
  square.count = 9;
  ASSERT_EQ(PointsWritten(square, pts), 5);
  EXPECT_EQ(pts[4].x, 5);
}

}  // namespace
