// SPDX-License-Identifier: MIT
// How hard a figure is to solve, from what a player meets: the pieces its
// outline gives away, and the pieces that stand turned by 45 degrees against
// the others.
#pragma once

#include "model/shapes.h"

struct Difficulty {
  int givenAway;      // pieces with more than half their edge on the outline
  int turned;         // pieces turned by 45 degrees against most of the others
  double innerShare;  // the share of all the pieces' edge inside the figure
  double score;       // 10 * (7 - givenAway) + turned + innerShare
};

// The difficulty of a record's figure; pieces with fewer than three
// vertices count as neither given away nor turned.
Difficulty DifficultyOf(const ShapeSet& set);
