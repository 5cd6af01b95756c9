// SPDX-License-Identifier: MIT
// What the screen shows after gestures: the areas they invalidated were big
// enough, so the partial repaints leave the same image as a full repaint.
#include <gtest/gtest.h>

#include "tests/interaction/gesture_fixture.h"

namespace gesture_test {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kMagenta = 0xFFFF00FFu;

class ImageTest : public GestureTest {
 protected:
  platform::testing::Image FullRepaint() {
    InvalidateRect(mainWindow, nullptr, TRUE);
    return Capture();
  }

  // Counts the pixels where two captures differ.
  static int Differences(const platform::testing::Image& a, const platform::testing::Image& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int differ = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) differ += a.pixels[i] != b.pixels[i];
    return differ;
  }
};

TEST_F(ImageTest, AfterADragTheScreenEqualsAFullRepaint) {
  board.puzzle = TwoShapeSilhouette();
  const platform::testing::Image start = FullRepaint();
  ASSERT_EQ(start.width, 640);
  ASSERT_EQ(start.height, 480);
  EXPECT_EQ(start.At(30, 130), kBlue);
  EXPECT_EQ(start.At(200, 200), kMagenta);

  // Piece 0 dragged in steps across piece 1 and the silhouette, painting
  // after every step as the message loop would.
  Press(kLeft, 30, 130);
  for (int step = 1; step <= 12; ++step) {
    Move(30 + 17 * step, 130 + 11 * step, MK_LBUTTON);
    Paint();
  }
  const platform::testing::Image dragged = Capture();
  EXPECT_EQ(Differences(dragged, FullRepaint()), 0);

  // Where the piece started, and the silhouette has nothing, is white again;
  // the piece is now over the silhouette.
  EXPECT_EQ(dragged.At(15, 115), kWhite);
  EXPECT_EQ(dragged.At(30, 130), kWhite);
  EXPECT_EQ(dragged.At(30 + 204 + 20, 130 + 132 + 20), kBlue);

  // A flip, a turn and a silhouette drag leave no trace either.
  Release(kLeft, 234, 262);
  Press(kLeft, 81, 305);  // 5 from the bottom edge of the square: it flips down
  Release(kLeft, 81, 305);
  Paint();
  DoubleClick(kRight, 90, 180);  // piece 1, far from its edges
  Move(100, 180, MK_RBUTTON);
  for (int x = 150; x <= 600; x += 50) {
    Move(x, 180, MK_RBUTTON);
    Paint();
  }
  Release(kRight, 600, 180);
  Press(kLeft, 380, 105);  // the silhouette's triangle
  Move(420, 160);
  Paint();
  Move(500, 200);
  Paint();
  Release(kLeft, 500, 200);
  const platform::testing::Image after = Capture();
  EXPECT_EQ(Differences(after, FullRepaint()), 0);
}

TEST_F(ImageTest, AZeroMoveRepaintsThePieceInPlace) {
  const platform::testing::Image start = FullRepaint();
  Press(kLeft, 30, 130);
  Move(30, 130);
  const platform::testing::Image same = Capture();
  EXPECT_EQ(Differences(same, start), 0);
}

}  // namespace
}  // namespace gesture_test
