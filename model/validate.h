// SPDX-License-Identifier: MIT
// The rules a puzzle record keeps, in one place: the puzzle set tool checks
// files with them and the editor checks the pieces with them as they stand.
// Also whether a record read for play can be shown at all.
#pragma once

#include <cstdint>

#include "model/shapes.h"

constexpr int kPuzzlePieces = 7;

// Tolerances in pixels. Overlaps smaller than kOverlapArea square pixels are
// taken as touching; two pieces closer than kTouchDistance share a point.
constexpr double kOverlapArea = 1.0;
constexpr double kTouchDistance = 0.5;
constexpr double kLengthTolerance = 0.05;
// Inside x from 140 to 630 and y from 10 to 470: to the right of the starting
// rectangle, within the 640 x 480 board.
constexpr double kBoundLeft = 140.0;
constexpr double kBoundRight = 630.0;
constexpr double kBoundTop = 10.0;
constexpr double kBoundBottom = 470.0;

enum PuzzleFaultKind : std::int16_t {
  kFaultShapeCount,   // the set does not hold seven Shapes
  kFaultVertexCount,  // a piece has the wrong number of vertices
  kFaultNotFinite,    // a coordinate is not a finite number
  kFaultWrongPiece,   // not congruent to its piece of the starting layout
  kFaultOutside,      // beyond the bounds
  kFaultOverlap,      // two pieces overlap
  kFaultApart,        // a piece does not touch the rest of the figure
};

struct PuzzleFault {
  PuzzleFaultKind kind;
  std::int16_t piece;  // -1: the record as a whole
  std::int16_t other;  // the second piece of an overlap; the count of a wrong count of Shapes
  char detail[256];    // what is wrong, as the tool prints it after the piece
};

// The kind of piece in each of the seven slots: "large triangle", ...
const char* PieceTitle(int slot);

// Checks a record: seven pieces in their slots, each congruent to its piece
// of the starting layout, finite, inside the bounds, no two overlapping, all
// together one connected figure. Stores up to capacity faults in order and
// returns how many there are; 0 for a good puzzle.
int CheckPuzzle(const ShapeSet& set, PuzzleFault* faults, int capacity);

// FaultText styles.
constexpr int kFaultForTool = 0;  // "piece 4 (small triangle): overlaps piece 5 by 12.5 square pixels"
constexpr int kFaultForLine = 1;  // "pieces 4 and 5 overlap"
void FaultText(int style, const PuzzleFault& fault, char* text, int size);

// The board a silhouette is played on, in pixels, and the pixels a point
// can have at all (16-bit).
constexpr double kBoardExtentX = 640.0;
constexpr double kBoardExtentY = 480.0;
constexpr double kPixelLimit = 32767.0;

// Why a record read for play cannot be a puzzle at all.
enum RecordProblem {
  kRecordSound,
  kRecordShapeCount,   // the set's count is outside 0 to 8
  kRecordVertexCount,  // a Shape's count is outside 0 to 5
  kRecordNotFinite,    // a coordinate in use is not a finite number
  kRecordBeyondBoard,  // wider or taller than the board, or a vertex beyond any pixel
};
int RecordProblemOf(const ShapeSet& set);
