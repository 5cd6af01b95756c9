// SPDX-License-Identifier: MIT
// The one board state of the program: both ShapeSets, the gesture, the
// toggles, the draw styles and the puzzle set files.
#pragma once

#include <cstdint>
#include <cstdio>

#include "model/shapes.h"
#include "platform/win16.h"

struct MousePosition {
  std::int32_t x;
  std::int32_t y;
};

constexpr std::uint8_t kMouseDrag = 0;
constexpr std::uint8_t kMouseRotate = 1;
constexpr std::uint8_t kMouseIdle = 2;

constexpr std::uint8_t kDragPieces = 0;
constexpr std::uint8_t kDragPuzzle = 1;

constexpr std::uint8_t kFilePlay = 0;
constexpr std::uint8_t kFileEdit = 1;
constexpr std::uint8_t kFileNone = 2;

struct BoardState {
  ShapeSet pieces;
  ShapeSet puzzle;
  std::int16_t selected;
  std::uint8_t mouseMode;
  std::uint8_t dragTarget;
  std::int8_t rotateSign;
  MousePosition lastMouse{-1, -1};
  GeoPoint hitPoint;
  std::uint8_t groupMove;
  std::uint8_t borderOn;
  std::uint8_t solveState;
  std::uint8_t fileMode;
  DrawStyle pieceStyle;
  DrawStyle selectedStyle;
  DrawStyle puzzleStyle;
  char fileName[MAX_PATH];
  std::uint8_t ioRecord[kRecordSize];
  std::FILE* playFile;
  std::FILE* editFile;
  std::FILE* mergeFile;
  POINT pApt[30];
};

// All zero at load but lastMouse, which holds no reference position.
extern BoardState board;
