// SPDX-License-Identifier: MIT
// Plane geometry on the records of a puzzle set: piece polygons and the
// convex hull of a figure. The rules a puzzle keeps are the game's own
// (model/validate.h).
#pragma once

#include <string>
#include <vector>

#include "geometry/polygon.h"
#include "model/shapes.h"
#include "model/validate.h"

// A polygon of any size, on the game's vector type.
using Polygon = std::vector<Vec>;

Polygon PolygonOf(const Shape& shape);       // the vertices in use
double PolygonArea(const Polygon& polygon);  // signed, as SignedArea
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
