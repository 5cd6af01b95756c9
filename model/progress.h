// SPDX-License-Identifier: MIT
// The puzzles solved so far, kept in a small text file in the working folder
// (the player's game folder) from one run to the next. A puzzle is known by
// a key made from its silhouette's Shapes, counts and coordinates only, so
// it counts as solved in whatever file and at whatever position it appears.
#pragma once

#include <cstdint>

#include "model/shapes.h"

constexpr char kProgressFile[] = "tgwsolved.txt";
constexpr char kProgressTemporary[] = "tgwsolved.tmp";

// The key of a silhouette: a 64-bit FNV-1a hash of its Shape count, and of
// each Shape in use its vertex count and the coordinates of its vertices.
std::uint64_t PuzzleKey(const ShapeSet& set);

// Reads the progress file, forgetting what was known before; a missing file
// (or anything but a regular file) is no progress, a line that is not a key
// is skipped. Only the first kProgressReadLimit bytes are read, room for
// 7 700 keys, fifteen times the puzzles shipped: a larger file is not ours,
// and the next solve writes the file again, whole, with the keys read.
// Returns the number of keys known.
constexpr unsigned kProgressReadLimit = 128 * 1024;
int LoadProgress();

int WasSolved(std::uint64_t key);

// Adds key and writes the file again, whole, under a temporary name first
// and then renamed over the old one, so that the file is never found half
// written. 1 when the file holds the key, 0 when it could not be written
// (the key is still known for this run).
int RecordSolved(std::uint64_t key);
