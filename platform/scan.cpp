// Row by row conversion of a polygon crossed at most twice on each row.
#include "platform/scan.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

bool ScanSimplePolygon(const POINT* points, int count, QRegion& out) {
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min<int>(top, points[i].y);
    bottom = std::max<int>(bottom, points[i].y);
  }
  const std::size_t rows = static_cast<std::size_t>(bottom - top);
  static std::vector<int> first, second;
  static std::vector<std::uint8_t> crossings;
  static std::vector<QRect> rects;
  first.resize(rows);
  second.resize(rows);
  crossings.assign(rows, 0);
  for (int i = 0; i < count; ++i) {
    POINT a = points[i];
    POINT b = points[i + 1 == count ? 0 : i + 1];
    if (a.y == b.y) continue;  // a level edge crosses no row
    if (a.y > b.y) std::swap(a, b);
    const std::int64_t dx = b.x - a.x;
    const std::int64_t dy = b.y - a.y;
    for (int y = a.y; y < b.y; ++y) {
      const std::int64_t run = (y - a.y) * dx;
      std::int64_t step = run / dy;
      if (run % dy > 0) ++step;
      const int x = a.x + static_cast<int>(step);
      const std::size_t row = static_cast<std::size_t>(y - top);
      if (crossings[row] == 0) {
        first[row] = x;
      } else if (crossings[row] == 1) {
        second[row] = x;
      } else {
        return false;
      }
      ++crossings[row];
    }
  }
  rects.clear();
  for (std::size_t row = 0; row < rows; ++row) {
    if (crossings[row] == 0) continue;
    const int left = std::min(first[row], second[row]);
    const int right = std::max(first[row], second[row]);
    if (left == right) continue;
    const int y = top + static_cast<int>(row);
    QRect* last = rects.empty() ? nullptr : &rects.back();
    if (last && last->bottom() == y - 1 && last->left() == left && last->right() == right - 1) {
      last->setBottom(y);
    } else {
      rects.emplace_back(left, y, right - left, 1);
    }
  }
  out = QRegion();
  if (!rects.empty()) out.setRects(rects.data(), static_cast<int>(rects.size()));
  return true;
}

}  // namespace platform
