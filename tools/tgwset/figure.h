// SPDX-License-Identifier: MIT
// Plane geometry on the records of a puzzle set: piece polygons and the
// convex hull of a figure. The rules a puzzle keeps are the game's own
// (model/validate.h).
#pragma once

#include <string>
#include <vector>

#include "model/shapes.h"
#include "model/validate.h"

struct Vec {
  double x;
  double y;
};
using Polygon = std::vector<Vec>;

Polygon PolygonOf(const Shape& shape);  // the vertices in use
double SignedArea(const Polygon& polygon);
// Area common to two convex polygons of at most five vertices, of either
// orientation, as the game's own rules measure it.
double ConvexOverlapArea(const Polygon& a, const Polygon& b);
// Counter-clockwise in the plane (clockwise on the screen), without vertices
// that lie on the line of their neighbours.
Polygon ConvexHull(std::vector<Vec> points);

// The figure's hull and how much the hull exceeds the pieces (square pixels).
struct HullReport {
  Polygon hull;
  double figureArea;
  double hullArea;
  int convex;  // 1: the hull adds no more than kOverlapArea square pixels
};
HullReport FigureHull(const ShapeSet& set);
