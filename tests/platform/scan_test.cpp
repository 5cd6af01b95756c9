// SPDX-License-Identifier: MIT
// The layer's even-odd row scan against the toolkit's polygon region, on
// random polygons of every kind: convex or crossing themselves, with
// repeated and collinear points, level and upright edges, tiny or taller
// than any window.
#include <gtest/gtest.h>

#include <QPolygon>
#include <QRegion>
#include <random>
#include <vector>

#include "platform/scan.h"

namespace {

struct Family {
  const char* name;
  int range;    // coordinates from -range/3 up to 2*range/3
  int grid;     // coordinates on multiples of this, so that points repeat and line up
  int maxSize;  // vertices, from 3
  int rounds;
};

QPolygon RandomPolygon(std::mt19937& random, const Family& family) {
  const int count = 3 + static_cast<int>(random() % static_cast<unsigned>(family.maxSize - 2));
  QPolygon polygon(count);
  const auto coordinate = [&] {
    const int value = static_cast<int>(random() % static_cast<unsigned>(family.range)) - family.range / 3;
    return value / family.grid * family.grid;
  };
  for (int i = 0; i < count; ++i) polygon.setPoint(i, coordinate(), coordinate());
  return polygon;
}

std::vector<QRect> RectsOf(const QRegion& region) {
  return std::vector<QRect>(region.begin(), region.end());
}

TEST(EvenOddScan, IsTheToolkitsRegionRectangleForRectangle) {
  const Family families[] = {
      {"small", 8, 1, 5, 1000},
      {"small on a grid", 12, 4, 8, 1000},
      {"medium", 60, 1, 5, 1000},
      {"many vertices", 200, 1, 14, 600},
      {"on a coarse grid", 400, 50, 9, 600},
      {"tall", 3000, 1, 5, 60},
      {"tall on a grid", 8300, 300, 6, 30},
  };
  std::mt19937 random(20261222);
  for (const Family& family : families) {
    SCOPED_TRACE(family.name);
    for (int round = 0; round < family.rounds; ++round) {
      const QPolygon polygon = RandomPolygon(random, family);
      const QRegion expected(polygon, Qt::OddEvenFill);
      const QRegion got = platform::EvenOddRegion(polygon);
      ASSERT_TRUE((expected ^ got).isEmpty())
          << "round " << round << ": " << ::testing::PrintToString(polygon);
      ASSERT_EQ(RectsOf(got), RectsOf(expected)) << "round " << round;
    }
  }
}

TEST(EvenOddScan, HandlesTheEdgeCases) {
  const std::vector<QPolygon> polygons = {
      QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(10, 10), QPoint(0, 10)}),  // an upright rectangle
      QPolygon({QPoint(10, 10), QPoint(0, 10), QPoint(0, 0), QPoint(10, 0)}),
      QPolygon({QPoint(0, 5), QPoint(9, 5), QPoint(3, 5)}),                    // all on one row
      QPolygon({QPoint(4, 0), QPoint(4, 9), QPoint(4, 3)}),                    // all on one column
      QPolygon({QPoint(7, 7), QPoint(7, 7), QPoint(7, 7)}),                    // one point
      QPolygon({QPoint(0, 0), QPoint(20, 20), QPoint(20, 0), QPoint(0, 20)}),  // a bow tie
      QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(0, 10), QPoint(10, 10), QPoint(5, -4)}),
      // 1400 crossings, whole blocks of the toolkit's points, a row across each block's end
      QPolygon({QPoint(50, 100), QPoint(50, 200), QPoint(50, 100), QPoint(250, -100), QPoint(0, 150),
                QPoint(-100, -100), QPoint(50, 0), QPoint(-50, 150), QPoint(0, 0)}),
  };
  for (const QPolygon& polygon : polygons) {
    SCOPED_TRACE(::testing::PrintToString(polygon));
    EXPECT_EQ(RectsOf(platform::EvenOddRegion(polygon)), RectsOf(QRegion(polygon, Qt::OddEvenFill)));
  }
  EXPECT_TRUE(platform::EvenOddRegion(QPolygon({QPoint(0, 0), QPoint(5, 5)})).isEmpty());
}

}  // namespace
