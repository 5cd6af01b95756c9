// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>

#include "geometry/lines.h"
#include "pieces.h"

namespace {

constexpr std::int16_t kUntouchedIndex = -99;

GeoLine UntouchedLine() {
  GeoLine line;
  std::memset(&line, 0x5A, sizeof line);
  line.kind = 77;
  line.yCoef = line.xCoef = line.constTerm = 1234.5;
  return line;
}

void ExpectEndsAndKindKept(const GeoLine& line) {
  GeoLine fresh = UntouchedLine();
  EXPECT_EQ(std::memcmp(&line.from, &fresh.from, sizeof line.from), 0);
  EXPECT_EQ(std::memcmp(&line.to, &fresh.to, sizeof line.to), 0);
  EXPECT_EQ(line.kind, 77);
}

TEST(SetPoint, ChangesOnlyXAndY) {
  GeoPoint target = At(1, 2);
  std::memset(target.reserved, 0x3C, sizeof target.reserved);
  GeoPoint source = At(5, 6);
  SetPoint(kPointFromPoint, target, source, 9, 9);
  EXPECT_EQ(Coords(target), XY(5, 6));
  SetPoint(kPointFromCoords, target, source, 7, 8);
  EXPECT_EQ(Coords(target), XY(7, 8));
  for (unsigned char b : target.reserved) EXPECT_EQ(b, 0x3C);
}

TEST(MakeLine, BuildsBothNormalFormsAndTakesCoefficients) {
  GeoLine line = UntouchedLine();
  MakeLine(kLineThroughPoints, kLineSegment, line, At(10, 10), At(60, 110), 0, 0, 0);
  EXPECT_EQ(line.kind, kLineSegment);
  EXPECT_EQ(Coords(line.from), XY(10, 10));
  EXPECT_EQ(Coords(line.to), XY(60, 110));
  EXPECT_EQ(line.yCoef, 1);
  EXPECT_EQ(line.xCoef, -2);
  EXPECT_EQ(line.constTerm, 10);

  MakeLine(kLineThroughPoints, kLineSegment, line, At(10, 210), At(10, 110), 0, 0, 0);
  EXPECT_EQ(line.yCoef, 0);
  EXPECT_EQ(line.xCoef, 1);
  EXPECT_EQ(line.constTerm, -10);

  // By coefficients: always unbounded, and the ends stay as they were.
  MakeLine(kLineFromCoefs, kLineSegment, line, At(1, 1), At(2, 2), 1, 0, -130);
  EXPECT_EQ(line.kind, kLineUnbounded);
  EXPECT_EQ(Coords(line.from), XY(10, 210));
  EXPECT_EQ(Coords(line.to), XY(10, 110));
  EXPECT_EQ(line.yCoef, 1);
  EXPECT_EQ(line.xCoef, 0);
  EXPECT_EQ(line.constTerm, -130);
}

TEST(IntersectLines, BoundsEverySegmentInclusively) {
  GeoLine across = UntouchedLine();
  struct Case {
    double y;  // the horizontal line y = this, against the segment (10,10)-(60,110)
    int result;
    double x;
  } cases[] = {{60, 1, 35}, {10, 1, 10}, {110, 1, 60}, {110.5, 0, 60.25}, {0, 0, 5}};
  GeoLine edge = UntouchedLine();
  MakeLine(kLineThroughPoints, kLineSegment, edge, At(10, 10), At(60, 110), 0, 0, 0);
  for (const Case& c : cases) {
    MakeLine(kLineFromCoefs, 0, across, At(0, 0), At(0, 0), 1, 0, -c.y);
    GeoPoint out = At(-1, -1);
    EXPECT_EQ(IntersectLines(edge, across, out), c.result) << "y = " << c.y;
    // The meeting point is written even when it lies off the segment.
    EXPECT_EQ(Coords(out), XY(c.x, c.y)) << "y = " << c.y;
  }
  // Parallel lines never meet, and out keeps what it held.
  GeoPoint out = At(-1, -1);
  MakeLine(kLineFromCoefs, 0, across, At(0, 0), At(0, 0), 1, -2, 3);
  EXPECT_EQ(IntersectLines(edge, across, out), 0);
  EXPECT_EQ(Coords(out), XY(-1, -1));
}

struct HitCase {
  double x, y;
  int hit;
  std::int16_t index;
  int near;
  std::int16_t edge;
  double a, b, c;  // the reported edge line when near
};

void CheckHit(const HitCase& t, int result, const GeoLine& line, const EdgeProximity& prox) {
  EXPECT_EQ(result, t.hit);
  ExpectEndsAndKindKept(line);
  if (!t.hit) {
    EXPECT_EQ(prox.nearEdge, 99);
  } else {
    EXPECT_EQ(prox.nearEdge, t.near);
  }
  if (t.near) {
    EXPECT_EQ(prox.edgeIndex, t.edge);
    EXPECT_EQ(line.yCoef, t.a);
    EXPECT_EQ(line.xCoef, t.b);
    EXPECT_EQ(line.constTerm, t.c);
  } else {
    // No near edge: neither the index nor the line is written.
    EXPECT_EQ(prox.edgeIndex, kUntouchedIndex);
    EXPECT_EQ(line.yCoef, 1234.5);
    EXPECT_EQ(line.xCoef, 1234.5);
    EXPECT_EQ(line.constTerm, 1234.5);
  }
}

TEST(HitTestShapeSet, OnTheInitialLayout) {
  const HitCase cases[] = {
      {30, 130, 1, 0, 0, 0, 0, 0, 0},        // inside piece 0, far from its edges
      {15, 130, 1, 0, 1, 2, 0, 1, -10},      // 5 from the vertical edge x = 10
      {30, 110, 1, 0, 1, 0, 1, 0, -110},     // on the top edge: inside, distance 0
      {60, 160, 1, 0, 1, 1, 1, 1, -220},     // on the diagonal shared with piece 1: the lower index
      {103.5, 150, 1, 1, 1, 0, 0, 1, -110},  // 6.5 from piece 1's edge x = 110
      {111, 150, 0, 0, 0, 0, 0, 0, 0},       // just right of that edge: a miss, close or not
      {5, 130, 0, 0, 0, 0, 0, 0, 0},         // just left of piece 0
      {17, 130, 1, 0, 0, 0, 0, 0, 0},        // exactly 7.0 from x = 10: not near
      {30, 117, 1, 0, 0, 0, 0, 0, 0},        // exactly 7.0 from y = 110: not near
      // Level with piece 2's apex: the vertex gives a crossing for each of
      // its two edges, three crossings lie left, so the point counts as inside.
      {70, 260, 1, 2, 0, 0, 0, 0, 0},
  };
  const ShapeSet pieces = InitialPieces();
  for (const HitCase& t : cases) {
    SCOPED_TRACE(testing::Message() << "(" << t.x << ", " << t.y << ")");
    std::int16_t index = kUntouchedIndex;
    GeoLine line = UntouchedLine();
    EdgeProximity prox{kUntouchedIndex, 99};
    int result = HitTestShapeSet(At(t.x, t.y), pieces, index, line, prox);
    EXPECT_EQ(index, t.hit ? t.index : kUntouchedIndex);
    CheckHit(t, result, line, prox);
  }
}

TEST(HitTestShape, MeasuresSlantedEdgesByHalfTheHypotenuse) {
  // Edge 0 has slope 2. (28, 60) is 6.26 away perpendicularly but 7.83 by
  // the rule; (29, 60) gives 6.71.
  const Shape triangle = MakeShape({{10, 10}, {60, 110}, {10, 110}});
  const HitCase cases[] = {
      {28, 60, 1, 0, 0, 0, 0, 0, 0},
      {29, 60, 1, 0, 1, 0, 1, -2, 10},
  };
  for (const HitCase& t : cases) {
    SCOPED_TRACE(testing::Message() << "(" << t.x << ", " << t.y << ")");
    GeoLine line = UntouchedLine();
    EdgeProximity prox{kUntouchedIndex, 99};
    int result = HitTestShape(triangle, At(t.x, t.y), line, prox);
    CheckHit(t, result, line, prox);
  }
}

TEST(HitTestShape, ReportsTheFirstNearEdgeNotTheNearest) {
  // Near both edge 0 (y = 110, 6 away) and edge 2 (x = 10, 1 away).
  GeoLine line = UntouchedLine();
  EdgeProximity prox{kUntouchedIndex, 99};
  ASSERT_EQ(HitTestShape(InitialPieces().shapes[0], At(11, 116), line, prox), 1);
  EXPECT_EQ(prox.edgeIndex, 0);
}

TEST(HitTestShapeSet, EmptyShapesAndCountsOutOfRange) {
  std::int16_t index = kUntouchedIndex;
  GeoLine line = UntouchedLine();
  EdgeProximity prox{kUntouchedIndex, 99};

  ShapeSet pieces = InitialPieces();
  pieces.shapes[0].count = 0;
  EXPECT_EQ(HitTestShapeSet(At(30, 130), pieces, index, line, prox), 0);
  EXPECT_EQ(HitTestShape(pieces.shapes[0], At(30, 130), line, prox), 0);

  pieces = InitialPieces();
  pieces.count = 0;
  EXPECT_EQ(HitTestShapeSet(At(30, 130), pieces, index, line, prox), 0);
  pieces.count = -5;
  EXPECT_EQ(HitTestShapeSet(At(30, 130), pieces, index, line, prox), 0);
  EXPECT_EQ(index, kUntouchedIndex);
  CheckHit({0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, line, prox);

  // Counts beyond the slots are cut to them: the eighth slot is the last read.
  pieces.count = 300;
  pieces.shapes[7] = MakeShape({{200, 0}, {300, 0}, {300, 100}, {250, 150}, {200, 100}});
  pieces.shapes[7].count = 40;
  EXPECT_EQ(HitTestShapeSet(At(250, 120), pieces, index, line, prox), 1);
  EXPECT_EQ(index, 7);
}

}  // namespace
