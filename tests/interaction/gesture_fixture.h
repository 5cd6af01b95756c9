// SPDX-License-Identifier: MIT
// The whole game started, and the means to drive its window with mouse
// messages and to look at what the gestures asked to be painted again.
#pragma once

#include <gtest/gtest.h>

#include <QPolygon>
#include <QRegion>
#include <initializer_list>
#include <utility>
#include <vector>

#include "app/winmain.h"
#include "geometry/pixels.h"
#include "model/board.h"
#include "platform/testing.h"
#include "tests/support/game.h"
#include "tests/support/shapes.h"

namespace gesture_test {

// The messages of one mouse button.
struct Button {
  const char* name;
  UINT down;
  UINT up;
  UINT doubleClick;
  WPARAM keys;
};

inline const Button kLeft{"left", WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON};
inline const Button kRight{"right", WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON};

// The vertices in use, copied out of the packed record.
inline std::vector<XY> Vertices(const Shape& shape) {
  std::vector<XY> points;
  for (int i = 0; i < VertexCount(shape); ++i) {
    const double x = shape.vertices[i].x, y = shape.vertices[i].y;
    points.emplace_back(x, y);
  }
  return points;
}

// The pixels a Shape covers on screen: its polygon, as the game converts
// it, by the even-odd rule with the right and bottom edges left out.
inline QRegion PolygonRegion(const Shape& shape) {
  POINT points[kMaxVertices];
  CopyShapetotype(points, shape);
  const int n = VertexCount(shape);
  if (n < 3) return QRegion();
  QPolygon polygon(n);
  for (int i = 0; i < n; ++i) polygon.setPoint(i, points[i].x, points[i].y);
  return QRegion(polygon, Qt::OddEvenFill);
}

inline QRegion RegionOfRects(const std::vector<RECT>& rects) {
  QRegion region;
  for (const RECT& r : rects) region += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  return region;
}

inline bool SamePixels(const QRegion& a, const QRegion& b) {
  return (a ^ b).isEmpty();
}

inline int Area(const QRegion& region) {
  int area = 0;
  for (const QRect& r : region) area += r.width() * r.height();
  return area;
}

class GestureTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (HasFatalFailure()) return;
    StartGame();
    if (HasFatalFailure()) return;
    platform::testing::ClearRecord();
  }

  LRESULT Mouse(UINT message, int x, int y, WPARAM keys = 0) {
    return SendMessage(mainWindow, message, keys, MAKELPARAM(x, y));
  }
  void Press(const Button& button, int x, int y) { Mouse(button.down, x, y, button.keys); }
  void Release(const Button& button, int x, int y) { Mouse(button.up, x, y); }
  void Move(int x, int y, WPARAM keys = 0) { Mouse(WM_MOUSEMOVE, x, y, keys); }
  // The first three messages of a double-click as the window gets them; the
  // button stays down.
  void DoubleClick(const Button& button, int x, int y) {
    Press(button, x, y);
    Release(button, x, y);
    Mouse(button.doubleClick, x, y, button.keys);
  }

  // The regions invalidated in the main window since the record was last
  // cleared, in order; every one of them asked for erasing.
  std::vector<QRegion> Invalidated() {
    std::vector<QRegion> regions;
    for (const auto& call : platform::testing::RecordOf(platform::testing::CallKind::Invalidate)) {
      if (call.hwnd != mainWindow) continue;
      EXPECT_TRUE(call.erase);
      regions.push_back(RegionOfRects(call.rects));
    }
    return regions;
  }

  // Expects exactly these regions, in this order, pixel for pixel.
  void ExpectInvalidated(const std::vector<QRegion>& expected) {
    const std::vector<QRegion> got = Invalidated();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_TRUE(SamePixels(got[i], expected[i]))
          << "invalidation " << i << ": " << Area(got[i]) << " px, expected " << Area(expected[i]) << " px";
    }
  }

  // A silhouette of two Shapes: a rectangle that lies partly under the
  // pieces of the starting layout and a triangle away from them.
  static ShapeSet TwoShapeSilhouette() {
    ShapeSet set{};
    set.count = 2;
    set.shapes[0] = MakeShape({{50, 150}, {250, 150}, {250, 350}, {50, 350}}, 0);
    set.shapes[1] = MakeShape({{300, 100}, {400, 100}, {300, 200}}, 0);
    return set;
  }
};

}  // namespace gesture_test
