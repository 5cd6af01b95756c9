// SPDX-License-Identifier: MIT
// The seven pieces as the puzzle set tool places them: their kinds, their
// shapes on the 45-degree lattice and the Shape slot each kind takes.
//
// Every vertex of a placed piece lies on the lattice of numbers a + b*h,
// h = sqrt(2)/2, measured in units of the small triangle's leg. Pieces turned
// by a multiple of 90 degrees and those turned by an odd multiple of 45
// degrees then share one exact grid, so pieces that meet in the source meet
// exactly in the record, up to the rounding of the final conversion.
#pragma once

#include <string>

#include "model/shapes.h"

enum PieceKind { kLarge, kMedium, kParallelogram, kSmall, kSquare };

constexpr int kPieceCount = 7;
constexpr int kKindCount = 5;
// Pixels per unit: the small triangle's leg in the starting layout.
constexpr double kUnit = 50.0;

// The kind of each of the seven Shape slots, as the starting layout has them.
extern const PieceKind slotKind[kPieceCount];

// a + b*sqrt(2)/2 units.
struct LatticeNumber {
  long a;
  long b;
};

struct LatticePoint {
  LatticeNumber x;
  LatticeNumber y;
};

const char* KindName(PieceKind kind);                        // "large", "medium", ...
const char* KindTitle(PieceKind kind);                       // "large triangle", ...
int KindVertexCount(PieceKind kind);                         // 3 or 4
int KindFromName(const std::string& name, PieceKind* kind);  // 1 found, 0 not

double LatticeValue(LatticeNumber n);  // in units
std::string LatticeText(LatticeNumber n);
// Reads "3", "-2", "4h", "1+3h", "-1-h"; 1 on success.
int ParseLattice(const std::string& text, LatticeNumber* n);

// The vertices of a piece of the given kind, mirrored left to right about its
// reference vertex when flip is 1, then turned clockwise on the screen by
// turn * 45 degrees about it, then moved so that the reference vertex (vertex
// 0) lies at the given point. Returns the number of vertices.
int PlacePiece(PieceKind kind, int turn, int flip, LatticePoint at, LatticePoint vertices[4]);

struct PixelPoint {
  double x;
  double y;
};

// The pixel position of a lattice point relative to an origin in pixels.
PixelPoint LatticeToPixels(LatticePoint p, double originX, double originY);
