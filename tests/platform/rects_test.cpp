// SPDX-License-Identifier: MIT
// The layer's sweeps over banded lists of rectangles against the toolkit's
// region operations, on random regions of every make: unions of
// rectangles, polygon scans, tall and thin bands, regions that touch,
// overlap in part, lie side by side or one inside the other.
#include <gtest/gtest.h>

#include <QPolygon>
#include <QRegion>
#include <random>
#include <vector>

#include "platform/rects.h"
#include "platform/scan.h"

namespace {

int Random(std::mt19937& random, int low, int high) {
  return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
}

// A union of rectangles, tall, wide or small, in a square of side range.
QRegion RandomUnion(std::mt19937& random, int range) {
  QRegion region;
  const int count = Random(random, 1, 8);
  for (int k = 0; k < count; ++k) {
    const int x = Random(random, 0, range), y = Random(random, 0, range);
    region += QRect(x, y, Random(random, 1, range / 2), Random(random, 1, range / 2));
  }
  return region;
}

QRegion RandomPolygon(std::mt19937& random, int range) {
  QPolygon polygon(Random(random, 3, 6));
  for (int i = 0; i < polygon.size(); ++i)
    polygon.setPoint(i, Random(random, 0, range), Random(random, 0, range));
  return platform::EvenOddRegion(polygon);
}

QRegion RandomRegion(std::mt19937& random, int range) {
  return random() % 2 ? RandomUnion(random, range) : RandomPolygon(random, range);
}

// Banded order: by rows, then left to right, the rectangles of a band on
// the same rows and apart, bands on rows of their own.
bool Banded(const std::vector<QRect>& rects) {
  for (std::size_t k = 1; k < rects.size(); ++k) {
    const QRect &before = rects[k - 1], &rect = rects[k];
    const bool sameBand = rect.top() == before.top() && rect.bottom() == before.bottom();
    if (sameBand ? rect.left() <= before.right() : rect.top() <= before.bottom()) return false;
  }
  return true;
}

TEST(BandedRects, IntersectionIsTheToolkitsPixelForPixel) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 4000; ++round) {
    const int range = round % 2 ? 40 : 300;
    const QRegion first = RandomRegion(random, range);
    QRegion second = RandomRegion(random, range);
    if (round % 5 == 0) second = first.translated(Random(random, -3, 3), Random(random, -3, 3));
    const std::vector<QRect> a(first.begin(), first.end()), b(second.begin(), second.end());
    std::vector<QRect> rects;
    platform::IntersectRects(a.data(), a.data() + a.size(), b.data(), b.data() + b.size(), rects);
    ASSERT_TRUE(Banded(rects)) << "round " << round;
    ASSERT_TRUE((platform::RegionOfRects(rects) ^ (first & second)).isEmpty()) << "round " << round;
  }
}

// The union, from lists of just their size, so that a read past either
// end is caught (the intersection below is given such lists too).
std::vector<QRect> Unite(const QRegion& first, const QRegion& second) {
  const std::vector<QRect> a(first.begin(), first.end()), b(second.begin(), second.end());
  std::vector<QRect> rects;
  platform::UniteRects(a.data(), a.data() + a.size(), b.data(), b.data() + b.size(), rects);
  return rects;
}

TEST(BandedRects, UnionIsTheToolkitsPixelForPixel) {
  std::mt19937 random(2026);
  for (int round = 0; round < 4000; ++round) {
    const int range = round % 2 ? 40 : 300;
    // Unions the toolkit worked out have their bands joined, as the union
    // of two of them has: it comes out rectangle for rectangle the same.
    const bool joined = round % 3 == 0;
    const QRegion first = joined ? RandomUnion(random, range) : RandomRegion(random, range);
    QRegion second = joined ? RandomUnion(random, range) : RandomRegion(random, range);
    if (round % 5 == 0) second = first.translated(Random(random, -3, 3), Random(random, -3, 3));
    // Wholly below, just touching, or just overlapping.
    if (round % 7 == 0) second = first.translated(0, first.boundingRect().height() + round % 3 - 1);
    const QRegion expected = first + second;
    ASSERT_EQ(Unite(first, second), Unite(second, first)) << "round " << round;
    const std::vector<QRect> rects = Unite(first, second);
    ASSERT_TRUE(Banded(rects)) << "round " << round;
    ASSERT_TRUE((platform::RegionOfRects(rects) ^ expected).isEmpty()) << "round " << round;
    if (joined) {
      ASSERT_EQ(rects, std::vector<QRect>(expected.begin(), expected.end())) << "round " << round;
    }
  }
}

TEST(BandedRects, CoverIsTheToolkitsWhereTheOuterRegionIsItsOwn) {
  std::mt19937 random(1222);
  int covered = 0;
  for (int round = 0; round < 4000; ++round) {
    const int range = round % 2 ? 40 : 300;
    const QRegion inner = RandomRegion(random, range);
    if (inner.isEmpty()) continue;
    QRegion outer = RandomUnion(random, range);
    switch (round % 4) {
      case 0:
        outer += inner;
        break;  // covers
      case 1:
        outer = (outer + inner) - QRect(Random(random, 0, range), Random(random, 0, range), 1, 1);
        break;
      case 2:
        outer = inner.translated(Random(random, -1, 1), Random(random, -1, 1)) + inner.translated(1, 0);
        break;
      default:
        break;
    }
    // A union the toolkit worked out has its runs joined: the answer is exact.
    const bool expected = (inner - outer).isEmpty();
    ASSERT_EQ(platform::Covers(outer, inner), expected) << "round " << round;
    covered += expected;
  }
  EXPECT_GT(covered, 1000);
  EXPECT_LT(covered, 3000);
}

TEST(BandedRects, CoverIsNeverClaimedWrongly) {
  // Rectangles that touch but are not joined, as a scan may leave them: a
  // run across them is not claimed, and nothing outside is.
  QRegion split;
  const QRect halves[] = {QRect(0, 0, 5, 10), QRect(5, 0, 5, 10)};
  split.setRects(halves, 2);
  EXPECT_FALSE(platform::Covers(split, QRegion(2, 2, 6, 2)));
  EXPECT_TRUE(platform::Covers(split, QRegion(1, 1, 3, 8)));
  const QRegion ring = QRegion(0, 0, 20, 20) - QRegion(5, 5, 10, 10);
  EXPECT_FALSE(platform::Covers(ring, QRegion(4, 4, 3, 3)));
  EXPECT_TRUE(platform::Covers(ring, QRegion(0, 0, 20, 5) + QRegion(0, 15, 5, 5)));
  EXPECT_FALSE(platform::Covers(QRegion(0, 0, 10, 4) + QRegion(0, 5, 10, 4), QRegion(2, 2, 2, 5)))
      << "a row left out between two bands";
  EXPECT_FALSE(platform::Covers(QRegion(), QRegion(0, 0, 1, 1)));
}

}  // namespace
