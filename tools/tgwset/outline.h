// SPDX-License-Identifier: MIT
// A figure's outline: the parts of its pieces' edges that no other piece's
// edge covers, and the straight runs they make.
#pragma once

#include <vector>

#include "model/shapes.h"
#include "tools/tgwset/figure.h"

struct Segment {
  Vec from;
  Vec to;
};

// The record's pieces with three vertices or more.
std::vector<Polygon> FigurePieces(const ShapeSet& set);
// The parts of piece k's edges that lie on the figure's outline.
std::vector<Segment> OutlineParts(const std::vector<Polygon>& pieces, std::size_t k);
// The outline's edges: its parts joined where they run on in one line.
std::vector<Segment> OutlineEdges(const std::vector<Polygon>& pieces);
double SegmentLength(const Segment& s);
