// SPDX-License-Identifier: MIT
// Model coordinates to the integer points of the drawing interface.
#pragma once

#include "model/shapes.h"
#include "platform/win16.h"

// Writes points 0 to VertexCount(shape) - 1 of pApt, point i from vertex i,
// and nothing else. pApt must have room for kMaxVertices points.
void CopyShapetotype(POINT* pApt, Shape shape);
