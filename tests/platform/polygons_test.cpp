// SPDX-License-Identifier: MIT
// Kept polygon regions: a polygon asked for again moved by whole pixels gets
// the kept region and frame moved, and they must be what building it afresh
// gives, rectangle for rectangle, wherever it lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/polygons.h"
#include "platform/testing.h"

namespace {

constexpr int kRows = 480;  // the surface the frames are asked for

struct Moved {
  const char* name;
  std::vector<POINT> points;
  int dx, dy;
};

std::vector<POINT> MovedPoints(const Moved& test) {
  std::vector<POINT> points = test.points;
  for (POINT& p : points) {
    p.x = static_cast<std::int16_t>(p.x + test.dx);
    p.y = static_cast<std::int16_t>(p.y + test.dy);
  }
  return points;
}

// The frame's rectangles on the surface's rows: a kept frame may hold more.
std::vector<QRect> OnSurface(const std::vector<QRect>& rects) {
  std::vector<QRect> kept;
  for (QRect rect : rects) {
    rect.setTop(std::max(rect.top(), 0));
    rect.setBottom(std::min(rect.bottom(), kRows - 1));
    if (rect.top() <= rect.bottom()) kept.push_back(rect);
  }
  return kept;
}

std::vector<QRect> RectsOf(const QRegion& region) {
  return std::vector<QRect>(region.begin(), region.end());
}

TEST(KeptPolygons, MovedPolygonIsTheOneBuiltAfresh) {
  const std::vector<POINT> triangle = {{40, 140}, {240, 140}, {40, 340}};
  const std::vector<POINT> bowTie = {{10, 10}, {90, 70}, {90, 10}, {10, 70}};
  const std::vector<POINT> crossing = {{50, 100}, {50, 200}, {50, 100}, {250, 30}, {0, 150}, {20, 40}};
  const Moved cases[] = {
      {"one pixel right", triangle, 1, 0},
      {"one pixel up", triangle, 0, -1},
      {"far", triangle, -37, 52},
      {"a bow tie", bowTie, 3, 2},
      {"crossing itself", crossing, 5, -7},
      {"onto the top edge", triangle, 0, -150},
      {"from across the top edge", {{40, -20}, {240, -20}, {40, 180}}, 2, 30},
      {"past the bottom edge", triangle, 0, 300},
      {"beyond the square polygons are cut to", triangle, 0, 4000},
      {"from beyond that square", {{40, 4100}, {240, 4100}, {40, 4300}}, 0, -4000},
  };
  for (const Moved& test : cases) {
    SCOPED_TRACE(test.name);
    const std::vector<POINT> moved = MovedPoints(test);
    platform::testing::ResetWindows();
    const auto fresh = platform::PolygonOf(moved.data(), static_cast<int>(moved.size()), false);
    const std::vector<QRect> freshFrame = OnSurface(platform::FrameOf(*fresh, kRows));
    platform::testing::ResetWindows();
    const auto kept = platform::PolygonOf(test.points.data(), static_cast<int>(test.points.size()), false);
    platform::FrameOf(*kept, kRows);
    const auto got = platform::PolygonOf(moved.data(), static_cast<int>(moved.size()), false);
    EXPECT_EQ(RectsOf(got->region), RectsOf(fresh->region));
    EXPECT_EQ(OnSurface(platform::FrameOf(*got, kRows)), freshFrame);
  }
  platform::testing::ResetWindows();
}

}  // namespace
