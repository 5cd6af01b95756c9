// SPDX-License-Identifier: MIT
// Shapes for the geometry tests: the seven pieces as the Initial command
// lays them out, built here so the tests do not depend on that command.
#pragma once

#include <cstring>

#include "model/shapes.h"
#include "tests/support/shapes.h"

inline ShapeSet InitialPieces() {
  ShapeSet set;
  std::memset(&set, 0, sizeof set);
  set.count = 7;
  set.shapes[0] = MakeShape({{10, 110}, {110, 110}, {10, 210}});
  set.shapes[1] = MakeShape({{110, 110}, {110, 210}, {10, 210}});
  set.shapes[2] = MakeShape({{10, 210}, {60, 260}, {10, 310}});
  set.shapes[3] = MakeShape({{10, 210}, {60, 210}, {110, 260}, {60, 260}});
  set.shapes[4] = MakeShape({{60, 260}, {60, 310}, {10, 310}});
  set.shapes[5] = MakeShape({{60, 260}, {110, 260}, {110, 310}, {60, 310}});
  set.shapes[6] = MakeShape({{60, 210}, {110, 210}, {110, 260}});
  return set;
}

// A point's coordinates copied out: the records are packed, so a gtest
// comparison must not bind a reference to a member double.
inline XY Coords(const GeoPoint& p) {
  double x = p.x, y = p.y;
  return {x, y};
}

inline GeoPoint At(double x, double y) {
  GeoPoint p;
  std::memset(&p, 0, sizeof p);
  p.x = x;
  p.y = y;
  return p;
}
