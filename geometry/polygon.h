// SPDX-License-Identifier: MIT
// Plane polygons, shared by the puzzle rules and the puzzle set tool: one
// vector type and the measures both take of a piece (area, vertex mean,
// congruence, overlap). An outline is fixed-size: a piece has at most
// kMaxVertices vertices, and two convex pieces overlap in at most twice that.
#pragma once

#include "model/shapes.h"

struct Vec {
  double x;
  double y;
};

constexpr int kMaxOutline = 2 * kMaxVertices + 2;

struct Outline {
  int n;
  Vec v[kMaxOutline];
};

Outline OutlineOf(const Shape& shape);  // the vertices in use
// Twice the signed area of triangle o, a, b: positive when a -> b turns left.
double Cross(Vec o, Vec a, Vec b);
double Distance(Vec a, Vec b);
// Positive for counter-clockwise vertices in the plane.
double SignedArea(const Vec* v, int n);
Vec VertexMean(const Outline& p);
// Area common to two convex polygons of either orientation.
double ConvexOverlapArea(const Outline& a, const Outline& b);
// 1 when the polygons are congruent with their vertices in the same cyclic
// order, either way round (so mirror images count).
int Congruent(const Outline& a, const Outline& b, double tolerance);
