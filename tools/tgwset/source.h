// SPDX-License-Identifier: MIT
// The text source of a puzzle set: one block per puzzle, each piece placed
// by its kind, a turn, a flip and a position on the lattice.
//
//   puzzle animal "Sitting cat"
//   origin 385 240                     # pixels of the lattice point 0 0
//   large  turn 2 flip 0 at 1 2+2h     # position in units of 50 pixels
//
// Positions are lattice numbers a+bh, h = sqrt(2)/2. '#' starts a comment.
#pragma once

#include <string>
#include <vector>

#include "model/shapes.h"
#include "tools/tgwset/pieces.h"

struct SourcePiece {
  PieceKind kind;
  int turn;  // 0 to 7, steps of 45 degrees clockwise on the screen
  int flip;  // 0 or 1: mirrored left to right before the turn
  LatticePoint at;
  int line;
};

struct SourcePuzzle {
  std::string group;
  std::string name;
  double originX;
  double originY;
  int line;
  std::vector<SourcePiece> pieces;
};

// 1 on success; otherwise 0 and the error as "path:line: what".
int ReadSource(const std::string& path, std::vector<SourcePuzzle>* puzzles, std::string* error);
// Places the pieces into their slots: the starting layout's order of kinds,
// pieces of one kind in the order the source lists them. Everything else of
// the record is zero. 1 on success.
int PuzzleRecord(const SourcePuzzle& puzzle, ShapeSet* record, std::string* error);
