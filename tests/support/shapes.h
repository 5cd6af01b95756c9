// SPDX-License-Identifier: MIT
// Shapes made in tests from a list of points.
#pragma once

#include <cstring>
#include <initializer_list>
#include <utility>

#include "model/shapes.h"

using XY = std::pair<double, double>;

// A Shape with the given vertices; its reserved bytes and unused slots hold
// marker, so tests can see whether a routine touched them (0 for a clean
// record).
inline Shape MakeShape(std::initializer_list<XY> points, unsigned char marker = 0xA5) {
  Shape s;
  std::memset(&s, marker, sizeof s);
  s.count = static_cast<std::int16_t>(points.size());
  int i = 0;
  for (const XY& p : points) {
    s.vertices[i].x = p.first;
    s.vertices[i].y = p.second;
    ++i;
  }
  return s;
}
