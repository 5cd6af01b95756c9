// SPDX-License-Identifier: MIT
#include "geometry/pixels.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int kPixelMin = INT16_MIN;
constexpr int kPixelMax = INT16_MAX;

// Truncate toward zero, then step up when the fraction is above one half:
// positive values round to nearest with a half going down, negative values
// are truncated. Values that no 16-bit pixel can hold are pinned to the
// nearest one, and a NaN becomes 0, so no conversion is ever out of range.
std::int16_t ToPixel(double v) {
  if (std::isnan(v)) return 0;
  if (v >= kPixelMax + 1.0) return kPixelMax;
  if (v <= kPixelMin - 1.0) return kPixelMin;
  int t = static_cast<int>(v);
  double f = v - t;
  if (f > 0.5) t += 1;
  return static_cast<std::int16_t>(t > kPixelMax ? kPixelMax : t);
}

}  // namespace

void CopyShapetotype(POINT* pApt, Shape shape) {
  int n = VertexCount(shape);
  for (int i = 0; i < n; ++i) {
    pApt[i].x = ToPixel(shape.vertices[i].x);
    pApt[i].y = ToPixel(shape.vertices[i].y);
  }
}
