// SPDX-License-Identifier: MIT
// Near copies: two records whose figures cover nearly the same region after a
// move, a turn by a multiple of 45 degrees and a mirror. A player takes two
// such figures for one puzzle.
#pragma once

#include <string>
#include <vector>

#include "model/shapes.h"

// Figures whose regions differ by no more than this many square pixels (the
// small triangle's area, as when a small triangle is turned in place) under
// the best move, turn and mirror are near copies; below kSameSilhouetteArea
// they are one silhouette. kRoundingArea absorbs the rounding of the
// measure.
constexpr double kNearCopyArea = 1250.0;
constexpr double kRoundingArea = 1.0;
constexpr double kSameSilhouetteArea = 100.0;

// How the second figure best matches the first: turned clockwise on the
// screen by turn * 45 degrees after a mirror left to right when mirrored is
// 1, and moved; difference is the area, in square pixels, that the two
// regions do not share there.
struct Match {
  int turn;
  int mirrored;
  double difference;
};

// 1 when the two records' figures are near copies; *match says how.
int SameSilhouette(const ShapeSet& a, const ShapeSet& b, Match* match);

struct NamedRecord {
  std::string file;
  int record;
  ShapeSet set;
};

struct Duplicate {
  int first;  // indices into the records given
  int second;
  Match match;
};

// Every pair of records that are near copies, each pair once, the first of a
// pair earlier in the list.
std::vector<Duplicate> FindDuplicates(const std::vector<NamedRecord>& records);
