// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "geometry/lines.h"
#include "geometry/mirror.h"
#include "geometry/rotate.h"
#include "pieces.h"

namespace {

// The line of edge e, as the hit test reports it.
GeoLine EdgeLine(const Shape& s, int e) {
  GeoLine line{};
  // The last edge closes the outline: for a triangle, edge 2 runs from vertex 2 back to vertex 0.
  int j = e + 1 == s.count ? 0 : e + 1;
  MakeLine(kLineThroughPoints, kLineSegment, line, s.vertices[e], s.vertices[j], 0, 0, 0);
  return line;
}

// A differing count ends this helper before want is indexed past its end, but the calling test
// carries on. A tolerance of 0 demands exact coordinates.
void ExpectVertices(const Shape& s, const std::vector<XY>& want, double tolerance) {
  ASSERT_EQ(s.count, static_cast<int>(want.size()));
  for (int i = 0; i < s.count; ++i) {
    EXPECT_NEAR(s.vertices[i].x, want[i].first, tolerance) << "vertex " << i;
    EXPECT_NEAR(s.vertices[i].y, want[i].second, tolerance) << "vertex " << i;
  }
}

// Everything but the x and y of the vertices in use is the same.
void ExpectOnlyCoordinatesChanged(const Shape& before, const Shape& after) {
  EXPECT_EQ(before.count, after.count);
  EXPECT_EQ(std::memcmp(before.reserved, after.reserved, sizeof before.reserved), 0);
  for (int i = 0; i < kMaxVertices; ++i) {
    // A slot in use is compared over the length of its reserved bytes only, counted from the start
    // of the record, so this relies on reserved coming first in GeoPoint. A slot past count is
    // compared whole, which catches a stray write there.
    const std::size_t span = i < before.count ? sizeof before.vertices[i].reserved : sizeof(GeoPoint);
    EXPECT_EQ(std::memcmp(&before.vertices[i], &after.vertices[i], span), 0) << "slot " << i;
  }
}

TEST(MirrorShape, FlipsOverTheNamedEdge) {
  const ShapeSet pieces = InitialPieces();
  struct Case {
    int piece, edge;
    // In the first row the line is x - 10 = 0. Vertex 1 at x = 110 lies 100 to its right, so it
    // lands at 110 - 2 * 100 = -90, while the two ends on the line keep their places.
    double a, b, c;  // the edge's line
    std::vector<XY> result;
  } cases[] = {
      {0, 2, 0, 1, -10, {{10, 110}, {-90, 110}, {10, 210}}},
      {0, 0, 1, 0, -110, {{10, 110}, {110, 110}, {10, 10}}},
      {0, 1, 1, 1, -220, {{110, 210}, {110, 110}, {10, 210}}},  // onto piece 1
      {3, 3, 1, -1, -200, {{10, 210}, {10, 260}, {60, 310}, {60, 260}}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(testing::Message() << "piece " << t.piece << " edge " << t.edge);
    const Shape before = pieces.shapes[t.piece];
    GeoLine line = EdgeLine(before, t.edge);
    // Checked before mirroring, so that a wrong line shows up here and not just as wrong vertices
    // below.
    EXPECT_EQ(line.yCoef, t.a);
    EXPECT_EQ(line.xCoef, t.b);
    EXPECT_EQ(line.constTerm, t.c);
    Shape s = before;
    MirrorShape(s, line, EdgeProximity{static_cast<std::int16_t>(t.edge), 1});
    ExpectVertices(s, t.result, 0);
    ExpectOnlyCoordinatesChanged(before, s);
  }
}

TEST(MirrorShape, KeepsTheEdgeEndsExactlyAndUndoesItself) {
  const ShapeSet pieces = InitialPieces();
  for (int p = 0; p < 7; ++p) {
    for (int e = 0; e < pieces.shapes[p].count; ++e) {
      SCOPED_TRACE(testing::Message() << "piece " << p << " edge " << e);
      // Turned off the axes first, so the lines are slanted and the
      // arithmetic inexact.
      Shape before = pieces.shapes[p];
      RotateShape(before, At(47.3, 201.9), 0.3);
      const int n = before.count;
      const int j = e + 1 == n ? 0 : e + 1;
      const GeoLine line = EdgeLine(before, e);
      const EdgeProximity prox{static_cast<std::int16_t>(e), 1};

      Shape s = before;
      MirrorShape(s, line, prox);
      int moved = 0;
      for (int k = 0; k < n; ++k) {
        // Compared byte for byte: an end that was recomputed and came back off by one rounding
        // step would count as moved.
        bool same = std::memcmp(&s.vertices[k], &before.vertices[k], sizeof(GeoPoint)) == 0;
        if (k == e || k == j) {
          EXPECT_TRUE(same) << "end vertex " << k;
        }
        moved += !same;
      }
      // No other vertex of these pieces lies on the line of the edge, so each must move: one for a
      // triangle, two for a four-sided piece.
      EXPECT_EQ(moved, n - 2);
      ExpectOnlyCoordinatesChanged(before, s);

      // The same line serves for the way back because the ends of the edge have not moved.
      MirrorShape(s, line, prox);
      for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(s.vertices[k].x, before.vertices[k].x, 1e-9);
        EXPECT_NEAR(s.vertices[k].y, before.vertices[k].y, 1e-9);
      }
    }
  }
}

TEST(MirrorShape, IgnoresAnEdgeTheShapeDoesNotHave) {
  const Shape before = InitialPieces().shapes[0];
  const GeoLine line = EdgeLine(before, 0);
  // Piece 0 has edges 0 to 2. Index 3 equals its count, the first one past the valid range, and
  // must be refused although the slot array goes on beyond it.
  for (std::int16_t e : {-1, 3, 5, 300}) {
    Shape s = before;
    MirrorShape(s, line, EdgeProximity{e, 1});
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0) << "edge " << e;
  }
}

TEST(RotateShape, QuarterTurnIsClockwiseOnScreen) {
  const Shape before = InitialPieces().shapes[0];
  Shape s = before;
  RotateShape(s, At(30, 130), std::numbers::pi / 2);
  // With y growing downwards, a quarter turn takes an offset (dx, dy) to (-dy, dx). Vertex 0 is at
  // (-20, -20) from the centre, goes to (20, -20) and so ends at (50, 110).
  ExpectVertices(s, {{50, 110}, {50, 210}, {-50, 110}}, 1e-9);
  ExpectOnlyCoordinatesChanged(before, s);

  s = before;
  RotateShape(s, At(30, 130), 0);
  ExpectVertices(s, {{10, 110}, {110, 110}, {10, 210}}, 1e-9);
}

TEST(RotateShape, TurnsBackAndKeepsItsShapeOverAGesture) {
  const Shape before = InitialPieces().shapes[3];
  const GeoPoint centre = At(63.25, 241.5);
  Shape s = before;
  RotateShape(s, centre, 0.7);
  RotateShape(s, centre, -0.7);
  for (int i = 0; i < s.count; ++i) {
    EXPECT_NEAR(s.vertices[i].x, before.vertices[i].x, 1e-9);
    EXPECT_NEAR(s.vertices[i].y, before.vertices[i].y, 1e-9);
  }

  // A long gesture: many small turns, both ways, as mouse moves make them.
  auto dist = [](const Shape& sh, int i, int k) {
    return std::hypot(sh.vertices[i].x - sh.vertices[k].x, sh.vertices[i].y - sh.vertices[k].y);
  };
  s = before;
  // The steps run from -2 to 4 thousandths of a radian halved, and each round of seven adds up to
  // 7 / 2000. The piece ends about 2.5 radians from its start, so the distances between vertices
  // are compared, not their positions.
  for (int step = 0; step < 5000; ++step) RotateShape(s, centre, (step % 7 - 2) / 2000.0);
  for (int i = 0; i < s.count; ++i)
    for (int k = i + 1; k < s.count; ++k) EXPECT_NEAR(dist(s, i, k), dist(before, i, k), 1e-6);
  ExpectOnlyCoordinatesChanged(before, s);
}

// The radius of this vertex is 0, where a quotient dx / r would be 0 / 0 and spread NaN into the
// coordinates. Vertex 1 starts 100 to the right of the centre, so its new offset is simply 100
// times the cosine and sine of the angle.
TEST(RotateShape, VertexAtTheCentreStaysThere) {
  Shape s = InitialPieces().shapes[0];
  RotateShape(s, At(10, 110), 1.0);
  EXPECT_EQ(Coords(s.vertices[0]), XY(10, 110));
  EXPECT_NEAR(s.vertices[1].x, 10 + 100 * std::cos(1.0), 1e-9);
  EXPECT_NEAR(s.vertices[1].y, 110 + 100 * std::sin(1.0), 1e-9);
}

TEST(RotateShape, RadiusRoundedBelowTheOffsetStillGivesAPlace) {
  // The square of this offset underflows, so the radius comes out below
  // the offset itself and dx / r above 1.
  Shape s = MakeShape({{2.5e-162, 0}, {1, 0}});
  // 2.5e-162 squared rounds to the smallest double, about 4.9e-324, whose root is about 2.2e-162,
  // so dx / r is near 1.12. An inverse sine or cosine of that is NaN, which the finite checks
  // would catch.
  RotateShape(s, At(0, 0), 0.25);
  EXPECT_TRUE(std::isfinite(s.vertices[0].x));
  EXPECT_TRUE(std::isfinite(s.vertices[0].y));
  EXPECT_NEAR(s.vertices[1].x, std::cos(0.25), 1e-12);
}

}  // namespace
