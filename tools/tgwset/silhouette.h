// One silhouette to a player: two records whose figures cover the same
// region after a move, a turn by a multiple of 45 degrees and a mirror.
#pragma once

#include <string>
#include <vector>

#include "model/shapes.h"

// Figures whose regions differ by less than this many square pixels (under
// the best move, turn and mirror) are one silhouette.
constexpr double kSameSilhouetteArea = 100.0;

// How the second figure matches the first: turned clockwise on the screen by
// turn * 45 degrees after a mirror left to right when mirrored is 1.
struct Match {
  int turn;
  int mirrored;
};

// 1 when the two records' figures are one silhouette; *match says how.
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

// Every pair of records that are one silhouette, each pair once, the first
// of a pair earlier in the list.
std::vector<Duplicate> FindDuplicates(const std::vector<NamedRecord>& records);
