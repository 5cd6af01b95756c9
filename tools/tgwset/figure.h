// Plane geometry on the records of a puzzle set: piece polygons, overlaps,
// contacts, congruence with the starting layout and the convex hull.
#pragma once

#include <string>
#include <vector>

#include "model/shapes.h"

struct Vec {
  double x;
  double y;
};
using Polygon = std::vector<Vec>;

// Tolerances in pixels. Overlaps smaller than kOverlapArea square pixels are
// taken as touching; two pieces closer than kTouchDistance share a point.
constexpr double kOverlapArea = 1.0;
constexpr double kTouchDistance = 0.5;
constexpr double kLengthTolerance = 0.05;
// Inside x from 140 to 630 and y from 10 to 470: to the right of the starting
// rectangle, within the 640 x 480 client area.
constexpr double kBoundLeft = 140.0;
constexpr double kBoundRight = 630.0;
constexpr double kBoundTop = 10.0;
constexpr double kBoundBottom = 470.0;

Polygon PolygonOf(const Shape& shape);  // the vertices in use
double SignedArea(const Polygon& polygon);
// Area common to two convex polygons of either orientation.
double ConvexOverlapArea(const Polygon& a, const Polygon& b);
// Shortest distance between the boundaries of two polygons (0 when they cross).
double BoundaryDistance(const Polygon& a, const Polygon& b);
// 1 when the two polygons are congruent with their vertices in the same
// cyclic order, either way round (so mirror images count).
int Congruent(const Polygon& a, const Polygon& b, double tolerance);
// Counter-clockwise in the plane (clockwise on the screen), without vertices
// that lie on the line of their neighbours.
Polygon ConvexHull(std::vector<Vec> points);

// The seven pieces of the starting layout, as the game lays them out.
const ShapeSet& LayoutPieces();

struct Fault {
  int record;
  int piece;  // -1: the record as a whole
  std::string text;
};

// Checks one record of a puzzle set: seven pieces in their slots, each
// congruent to its layout piece, finite, inside the bounds, no two
// overlapping, all together one connected figure.
void CheckRecord(const ShapeSet& set, int record, std::vector<Fault>* faults);

// The figure's hull and how much the hull exceeds the pieces (square pixels).
struct HullReport {
  Polygon hull;
  double figureArea;
  double hullArea;
  int convex;  // 1: the hull adds no more than kOverlapArea
};
HullReport FigureHull(const ShapeSet& set);
