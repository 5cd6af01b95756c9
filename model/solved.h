// SPDX-License-Identifier: MIT
// Whether the pieces cover the silhouette. Two ways count:
//  - each piece lies on a Shape of the silhouette congruent to it, one piece
//    a Shape, its centre within kSolvedShift pixels of the Shape's and turned
//    by no more than kSolvedTurn; a drag moves by whole pixels and a turn by
//    the sideways drag is hard to land exactly, so these are generous;
//  - or the pieces together cover the silhouette's outline, with what is
//    bare, what lies outside and what lies twice adding up to no more than
//    kCoverSlack square pixels: another arrangement of the same figure.
// A piece 6 pixels off or turned by 5 degrees fails both: its centre or its
// turn is beyond the first, and the smallest piece so misplaced leaves more
// than 200 square pixels wrong for the second.
#pragma once

#include <cstdint>

#include "model/shapes.h"

constexpr double kSolvedShift = 4.0;
constexpr double kSolvedTurn = 3.0 * 3.14159265358979323846 / 180.0;
constexpr double kCoverSlack = 100.0;

// Which silhouette Shape each piece lies on, if any, and which vertex of the
// Shape each of its vertices lies on.
struct PieceMatch {
  std::int16_t shape[kMaxShapes];  // -1: none
  std::int8_t vertex[kMaxShapes][kMaxVertices];
  int matched;  // how many pieces lie on a Shape
};

// Matches the pieces to the silhouette's Shapes, one piece a Shape.
void MatchPieces(const ShapeSet& pieces, const ShapeSet& puzzle, PieceMatch* match);

// The square pixels by which the pieces' cover differs from the silhouette:
// bare, outside and doubly covered area together, measured row by row; stops
// counting once it passes limit.
double CoverError(const ShapeSet& pieces, const ShapeSet& puzzle, double limit);

// 1 when the pieces solve the puzzle; match is filled either way.
int PuzzleSolved(const ShapeSet& pieces, const ShapeSet& puzzle, PieceMatch* match);

// Piece k set exactly onto the Shape it was matched to (only the x and y of
// its vertices in use change): 1, or 0 when it lies on none or is there.
int SnapPiece(Shape& piece, int k, const ShapeSet& puzzle, const PieceMatch& match);
