// SPDX-License-Identifier: MIT
// The paint pass's pixels, held against a reference drawn here straight from
// the rules: each Shape's polygon by the even-odd rule with right and bottom
// edges left out, filled, and its frame the band of the polygon one pixel
// wide inside its edge. Random Shapes, partly off the window and crossing
// themselves, guard every shortcut the drawing layer takes.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <random>

#include "platform/internal.h"
#include "tests/interaction/gesture_fixture.h"

namespace gesture_test {
namespace {

QRegion Frame(const QRegion& r) {
  return r - (r & r.translated(1, 0) & r.translated(-1, 0) & r.translated(0, 1) & r.translated(0, -1));
}

void FillReference(QImage& image, const QRegion& region, QColor colour) {
  QPainter painter(&image);
  for (const QRect& rect : region) painter.fillRect(rect, colour);
}

// The board as a full repaint must leave it.
QImage Reference(const BoardState& state, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  const auto paint = [&image](const ShapeSet& set, const DrawStyle& style) {
    for (int i = 0; i < ShapeCount(set); ++i) {
      const QRegion region = PolygonRegion(set.shapes[i]);
      FillReference(image, region, QColor(style.red & 0xFF, style.green & 0xFF, style.blue & 0xFF));
      if (style.border == 1) FillReference(image, Frame(region), Qt::black);
    }
  };
  if (state.fileMode == kFilePlay) paint(state.puzzle, state.puzzleStyle);
  paint(state.pieces, state.pieceStyle);
  return image;
}

ShapeSet RandomShapes(std::mt19937& random, int count) {
  std::uniform_real_distribution<double> x(-60, 700), y(-60, 540), size(2, 160);
  std::uniform_int_distribution<int> vertices(3, 5);
  ShapeSet set{};
  set.count = static_cast<std::int16_t>(count);
  for (int i = 0; i < count; ++i) {
    Shape& shape = set.shapes[i];
    shape.count = static_cast<std::int16_t>(vertices(random));
    const double cx = x(random), cy = y(random), extent = size(random);
    std::uniform_real_distribution<double> offset(-extent, extent);
    for (int v = 0; v < shape.count; ++v) {
      shape.vertices[v].x = cx + offset(random);
      shape.vertices[v].y = cy + offset(random);
    }
  }
  return set;
}

// The board's 480 rows and the status line's under them.
int ClientHeight() {
  RECT client;
  GetClientRect(mainWindow, &client);
  return client.bottom;
}

int Differences(HWND hwnd, const QImage& reference) {
  const QImage& backing = hwnd->backing;
  if (backing.size() != reference.size() || backing.format() != reference.format()) return -1;
  int differ = 0;
  for (int y = 0; y < backing.height(); ++y) {
    const auto* got = reinterpret_cast<const QRgb*>(backing.constScanLine(y));
    const auto* want = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
    for (int x = 0; x < backing.width(); ++x) differ += got[x] != want[x];
  }
  return differ;
}

TEST_F(GestureTest, FullPaintsOfRandomShapesMatchTheReferencePixelForPixel) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    board.pieces = RandomShapes(random, 7);
    board.puzzle = RandomShapes(random, 1 + round % 8);
    board.fileMode = round % 3 == 2 ? kFileEdit : kFilePlay;
    board.pieceStyle.border = round % 4 == 3 ? 0 : 1;
    board.puzzleStyle.border = round % 5 == 4 ? 1 : 0;  // the outlines of a Solve
    const QImage reference = Reference(board, 640, ClientHeight());
    InvalidateRect(mainWindow, nullptr, TRUE);
    Paint();
    EXPECT_EQ(Differences(mainWindow, reference), 0);
  }
}

TEST_F(GestureTest, DragsOfRandomShapesLeaveTheReferencePixelForPixel) {
  std::mt19937 random(77);
  std::uniform_int_distribution<int> step(-9, 9);
  int dragged = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    board.pieces = RandomShapes(random, 7);
    board.puzzle = RandomShapes(random, 3);
    board.groupMove = round % 2;
    InvalidateRect(mainWindow, nullptr, TRUE);
    Paint();
    // Press inside a piece: at the centroid of the first three vertices of
    // the first piece that holds it.
    int x = 0, y = 0;
    bool pressed = false;
    for (int i = 0; i < 7 && !pressed; ++i) {
      const Shape& s = board.pieces.shapes[i];
      const double px = (s.vertices[0].x + s.vertices[1].x + s.vertices[2].x) / 3;
      const double py = (s.vertices[0].y + s.vertices[1].y + s.vertices[2].y) / 3;
      x = static_cast<int>(px);
      y = static_cast<int>(py);
      if (x < 0 || y < 0 || x >= 640 || y >= 480) continue;
      Press(kLeft, x, y);
      pressed = board.selected >= 0 && board.dragTarget == kDragPieces;
      if (!pressed) Release(kLeft, x, y);
    }
    if (!pressed) continue;
    ++dragged;
    for (int k = 0; k < 30; ++k) {
      x = std::clamp(x + step(random), 0, 639);
      y = std::clamp(y + step(random), 0, 479);
      Move(x, y, MK_LBUTTON);
      Paint();
    }
    const std::int16_t selected = board.selected;
    Release(kLeft, x, y);
    // The repaints of the drag drew the selected piece first; so does the
    // reference, by putting it at the bottom of the set.
    BoardState order = board;
    if (selected >= 0) {
      order.pieces.shapes[0] = board.pieces.shapes[selected];
      int next = 1;
      for (int i = 0; i < 7; ++i) {
        if (i != selected) order.pieces.shapes[next++] = board.pieces.shapes[i];
      }
    }
    EXPECT_EQ(Differences(mainWindow, Reference(order, 640, ClientHeight())), 0);
  }
  EXPECT_GE(dragged, 4);
}

// Every region a gesture invalidates is a polygon region: the layer's must
// be the toolkit's own polygon region, rectangle for rectangle, convex or
// not, small or taller than the window.
TEST_F(GestureTest, PolygonRegionsAreTheToolkitsRectangleForRectangle) {
  std::mt19937 random(4711);
  const int ranges[] = {6, 40, 300, 1500};
  int checked = 0;
  for (int round = 0; round < 2000; ++round) {
    const int range = ranges[round % 4];
    const int count = 3 + round % 3;
    POINT points[5];
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i) {
      points[i].x = static_cast<std::int16_t>(static_cast<int>(random() % range) - range / 3);
      points[i].y = static_cast<std::int16_t>(static_cast<int>(random() % range) - range / 3);
      polygon.setPoint(i, points[i].x, points[i].y);
    }
    // The same polygon twice: built, then as kept from before.
    for (int pass = 0; pass < 2; ++pass) {
      platform::testing::ClearRecord();
      HRGN region = CreatePolygonRgn(points, count, ALTERNATE);
      InvalidateRgn(mainWindow, region, TRUE);
      DeleteObject(region);
      const auto calls = platform::testing::RecordOf(platform::testing::CallKind::Invalidate);
      ASSERT_EQ(calls.size(), 1u);
      const QRegion expected(polygon, Qt::OddEvenFill);
      std::vector<QRect> want(expected.begin(), expected.end());
      ASSERT_EQ(calls[0].rects.size(), want.size()) << "round " << round;
      for (std::size_t k = 0; k < want.size(); ++k) {
        const RECT& got = calls[0].rects[k];
        EXPECT_EQ(QRect(got.left, got.top, got.right - got.left, got.bottom - got.top), want[k])
            << "round " << round << ", rectangle " << k;
      }
      ++checked;
    }
  }
  EXPECT_EQ(checked, 4000);
}

}  // namespace
}  // namespace gesture_test
