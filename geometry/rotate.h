// SPDX-License-Identifier: MIT
// Turning a Shape about a point.
#pragma once

#include "model/shapes.h"

// Turns the vertices of shape about centre (its x and y only) by angle
// radians; y grows downward, so a positive angle is clockwise on screen.
void RotateShape(Shape& shape, GeoPoint centre, double angle);
