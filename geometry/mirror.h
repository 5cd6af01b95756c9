// SPDX-License-Identifier: MIT
// Flipping a Shape over one of its own edges.
#pragma once

#include "geometry/lines.h"
#include "model/shapes.h"

// Reflects every vertex of shape but the two ends of edge
// proximity.edgeIndex across line (its coefficients only). An edgeIndex
// that names no edge of shape leaves it alone.
void MirrorShape(Shape& shape, GeoLine line, EdgeProximity proximity);
