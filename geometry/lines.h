// SPDX-License-Identifier: MIT
// Points, lines and the hit test: which Shape lies under a point, and
// whether the point lies close to one of that Shape's edges.
#pragma once

#include <cstdint>

#include "model/shapes.h"

// SetPoint kinds.
constexpr int kPointFromPoint = 3;   // target takes the x and y of source
constexpr int kPointFromCoords = 4;  // target takes the numbers x and y

// MakeLine modes.
constexpr int kLineThroughPoints = 0;  // through p1 and p2, of the given kind
constexpr int kLineFromCoefs = 1;      // yCoef a, xCoef b, constTerm c, unbounded

// A press closer than this to an edge's line is near that edge.
constexpr double kNearEdgeDistance = 7.0;

// The hit test's report on the edge near the point.
struct EdgeProximity {
  std::int16_t edgeIndex;  // edge i runs from vertex i to vertex i + 1 (0 after the last)
  std::uint8_t nearEdge;   // 1 when an edge nearer than kNearEdgeDistance was found
};

// Changes only target's x and y; other kinds do nothing.
void SetPoint(int kind, GeoPoint& target, GeoPoint source, double x, double y);

// Fills target; see the modes above. Other modes do nothing.
void MakeLine(int mode, std::uint8_t kind, GeoLine& target, GeoPoint p1, GeoPoint p2, double a, double b,
              double c);

// 1 when the lines meet within the bounds of every segment among them.
// out takes the meeting point whenever the lines are not parallel.
int IntersectLines(GeoLine first, GeoLine second, GeoPoint& out);

// 1 when point lies inside shape. Only then are edgeLine's coefficients
// (on a near edge) and proximity written.
int HitTestShape(Shape shape, GeoPoint point, GeoLine& edgeLine, EdgeProximity& proximity);

// 1 when a Shape of set contains point: index takes the first such Shape,
// and edgeLine and proximity are as that Shape's HitTestShape left them.
// On a miss nothing is written.
int HitTestShapeSet(GeoPoint point, ShapeSet set, std::int16_t& index, GeoLine& edgeLine,
                    EdgeProximity& proximity);
