// SPDX-License-Identifier: MIT
// Cracks in a painted silhouette: where pieces meet, the pixel rule can
// leave white pixels between them (a vertex of one piece rounding away from
// the middle of another piece's edge). They are counted on the silhouette
// as the game paints it, and a figure is moved by a fraction of a pixel to
// where it shows the fewest.
#pragma once

#include "model/shapes.h"

// White pixels the silhouette encloses when the game paints the record's
// Shapes in its silhouette style: those that no path of white pixels, in
// steps to a side neighbour, joins to the white round the figure. A hole that the
// pieces leave between them, white reaching more than 1.5 pixels from every
// piece, is part of the figure and not counted. A record with a vertex at a
// negative or a non-finite coordinate, or wider than 4096 pixels, is not
// painted and counts none.
int EnclosedWhitePixels(const ShapeSet& set);

// Moves the record's Shapes by the sub-pixel offset, in eighths of a pixel
// from 0 to 7/8 each way, that leaves the fewest enclosed white pixels while
// every vertex stays within the given bounds; of equal ones the first, x
// stepping before y. Returns the count left.
int PlaceWithFewestCracks(ShapeSet* set, double left, double top, double right, double bottom);
