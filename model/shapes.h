// SPDX-License-Identifier: MIT
// The polygon records. A ShapeSet is also the 2098-byte record of a puzzle
// set file, so these layouts are the file format: packed, little-endian,
// binary64 coordinates.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "records are stored little-endian");

constexpr int kMaxVertices = 5;
constexpr int kMaxShapes = 8;

#pragma pack(push, 1)

struct GeoPoint {
  std::uint8_t reserved[32];
  double x;
  double y;
};

struct Shape {
  std::int16_t count;
  GeoPoint vertices[kMaxVertices];
  std::uint8_t reserved[20];
};

struct ShapeSet {
  std::int16_t count;
  Shape shapes[kMaxShapes];
};

#pragma pack(pop)

constexpr std::size_t kRecordSize = 2098;

static_assert(sizeof(GeoPoint) == 48);
static_assert(offsetof(GeoPoint, x) == 32 && offsetof(GeoPoint, y) == 40);
static_assert(sizeof(Shape) == 262);
static_assert(offsetof(Shape, vertices) == 2 && offsetof(Shape, reserved) == 242);
static_assert(sizeof(ShapeSet) == kRecordSize);
static_assert(offsetof(ShapeSet, shapes) == 2);

// A line yCoef*y + xCoef*x + constTerm = 0; in memory only.
struct GeoLine {
  GeoPoint from;
  GeoPoint to;
  std::uint8_t kind;  // 0 a segment bounded by from and to, 2 an unbounded line
  double yCoef;
  double xCoef;
  double constTerm;
};

constexpr std::uint8_t kLineSegment = 0;
constexpr std::uint8_t kLineUnbounded = 2;

// How a Shape is painted. Flags are compared with 1.
struct DrawStyle {
  std::uint8_t border;
  std::uint8_t fill;
  std::int16_t red;
  std::int16_t green;
  std::int16_t blue;
};

// The number of slots in use, cut down to the slots a record has: a count
// read from a file may say anything.
inline int ShapeCount(const ShapeSet& set) {
  return set.count < 0 ? 0 : (set.count > kMaxShapes ? kMaxShapes : set.count);
}
inline int VertexCount(const Shape& shape) {
  return shape.count < 0 ? 0 : (shape.count > kMaxVertices ? kMaxVertices : shape.count);
}
