// SPDX-License-Identifier: MIT
// Puzzles for the tests of the solved rule: the shipped sets, and pieces
// moved and turned as a player leaves them.
#pragma once

#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include "model/shapes.h"

namespace puzzle_test {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Every puzzle set file the game ships (data/*.gdb).
inline std::vector<std::filesystem::path> ShippedSets() {
  std::vector<std::filesystem::path> sets;
  for (const auto& entry : std::filesystem::directory_iterator(TGW_SOURCE_DIR "/data")) {
    if (entry.path().extension() == ".gdb") sets.push_back(entry.path());
  }
  return sets;
}

inline void Move(Shape& shape, double dx, double dy) {
  for (int j = 0; j < shape.count; ++j) {
    shape.vertices[j].x += dx;
    shape.vertices[j].y += dy;
  }
}

// Turned about the mean of its vertices, its centre.
inline void Turn(Shape& shape, double angle) {
  double cx = 0, cy = 0;
  for (int j = 0; j < shape.count; ++j) {
    cx += shape.vertices[j].x / shape.count;
    cy += shape.vertices[j].y / shape.count;
  }
  for (int j = 0; j < shape.count; ++j) {
    const double x = shape.vertices[j].x - cx, y = shape.vertices[j].y - cy;
    shape.vertices[j].x = cx + x * std::cos(angle) - y * std::sin(angle);
    shape.vertices[j].y = cy + x * std::sin(angle) + y * std::cos(angle);
  }
}

// The pieces as a player might leave them: each moved by 2 pixels in some
// direction and turned by 1.5 degrees one way or the other.
inline ShapeSet WithinTolerance(const ShapeSet& puzzle, std::mt19937& random) {
  std::uniform_real_distribution<double> direction(0, 2 * 3.14159265358979323846);
  ShapeSet pieces = puzzle;
  for (int k = 0; k < pieces.count; ++k) {
    const double d = direction(random);
    Move(pieces.shapes[k], 2 * std::cos(d), 2 * std::sin(d));
    Turn(pieces.shapes[k], (random() % 2 ? 1.5 : -1.5) * kDegree);
  }
  return pieces;
}

}  // namespace puzzle_test
