// SPDX-License-Identifier: MIT
// Counting cracks with the game's own painting code.
#include "tools/tgwset/cracks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/imagefile.h"
#include "render/draw.h"
#include "tools/tgwset/figure.h"

namespace {

// The silhouette's look on the board: magenta, no outline.
constexpr DrawStyle kSilhouette{0, 1, 255, 0, 255};
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kOutside = RGB(0, 0, 1);
constexpr int kSteps = 8;            // offsets in eighths of a pixel
constexpr int kMargin = 2;           // white pixels round the figure
constexpr double kMaxExtent = 4096;  // pixels; anything wider is not painted

void Move(ShapeSet* set, double dx, double dy) {
  for (int k = 0; k < ShapeCount(*set); ++k) {
    Shape& shape = set->shapes[k];
    for (int j = 0; j < VertexCount(shape); ++j) {
      shape.vertices[j].x += dx;
      shape.vertices[j].y += dy;
    }
  }
}

// The painted figure, moved by whole pixels into a surface just large
// enough for it. Rounding a positive coordinate does not depend on its
// whole part, so the pixels are those the board shows.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> bits;
  ShapeSet set{};  // as painted
};

Picture Painted(const ShapeSet& set) {
  Picture picture;
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (int k = 0; k < ShapeCount(set); ++k) {
    for (int j = 0; j < VertexCount(set.shapes[k]); ++j) {
      const double x = set.shapes[k].vertices[j].x;
      const double y = set.shapes[k].vertices[j].y;
      if (!std::isfinite(x) || !std::isfinite(y)) return picture;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  if (!(minX >= 0 && minY >= 0 && maxX - minX < kMaxExtent && maxY - minY < kMaxExtent)) return picture;
  picture.set = set;
  const double left = std::floor(minX) - kMargin;
  const double top = std::floor(minY) - kMargin;
  Move(&picture.set, -left, -top);
  picture.width = static_cast<int>(std::ceil(maxX) - left) + kMargin + 1;
  picture.height = static_cast<int>(std::ceil(maxY) - top) + kMargin + 1;
  picture.bits.assign(static_cast<std::size_t>(picture.width) * picture.height, kWhite);
  HDC hdc = CreateImageDC(picture.width, picture.height);
  if (!hdc) return Picture{};
  for (int k = 0; k < ShapeCount(picture.set); ++k) DrawShape(hdc, picture.set.shapes[k], kSilhouette);
  GetImageBits(hdc, picture.bits.data(), static_cast<int>(picture.bits.size()));
  DeleteImageDC(hdc);
  return picture;
}

int Within(const ShapeSet& set, double left, double top, double right, double bottom) {
  for (int k = 0; k < ShapeCount(set); ++k) {
    for (int j = 0; j < VertexCount(set.shapes[k]); ++j) {
      const double x = set.shapes[k].vertices[j].x;
      const double y = set.shapes[k].vertices[j].y;
      if (!(x >= left && x <= right && y >= top && y <= bottom)) return 0;
    }
  }
  return 1;
}

// Distance from a point to a convex polygon, 0 inside it.
double DistanceToPiece(Vec p, const Polygon& piece) {
  double nearest = INFINITY;
  int left = 0, right = 0;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const Vec a = piece[i];
    const Vec b = piece[(i + 1) % piece.size()];
    const double cross = Cross(a, b, p);
    left += cross >= 0;
    right += cross <= 0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
  }
  const int n = static_cast<int>(piece.size());
  return left == n || right == n ? 0.0 : nearest;
}

// White reaching further than this from every piece is a hole the pieces
// leave between them, not a crack of the painting.
constexpr double kHoleDistance = 1.5;

// Marks the white pixels joined to the first ones by side steps; their
// indices go to *component.
void Flood(Picture& picture, std::vector<int> stack, std::vector<int>* component) {
  std::vector<COLORREF>& bits = picture.bits;
  const int width = picture.width;
  for (int at : stack) bits[at] = kOutside;
  while (!stack.empty()) {
    const int at = stack.back();
    stack.pop_back();
    if (component) component->push_back(at);
    const int x = at % width;
    const int y = at / width;
    const int next[4] = {x > 0 ? at - 1 : -1, x + 1 < width ? at + 1 : -1, y > 0 ? at - width : -1,
                         y + 1 < picture.height ? at + width : -1};
    for (int n : next) {
      if (n < 0 || bits[n] != kWhite) continue;
      bits[n] = kOutside;
      stack.push_back(n);
    }
  }
}

int IsHole(const Picture& picture, const std::vector<int>& component, const std::vector<Polygon>& pieces) {
  for (int at : component) {
    const Vec centre{at % picture.width + 0.5, at / picture.width + 0.5};
    double nearest = INFINITY;
    for (const Polygon& piece : pieces) nearest = std::min(nearest, DistanceToPiece(centre, piece));
    if (nearest > kHoleDistance) return 1;
  }
  return 0;
}

}  // namespace

int EnclosedWhitePixels(const ShapeSet& set) {
  Picture picture = Painted(set);
  // Flood the white that the surface's edge reaches; what stays white is
  // shut in.
  std::vector<int> edge;
  for (int x = 0; x < picture.width; ++x)
    edge.push_back(x), edge.push_back((picture.height - 1) * picture.width + x);
  for (int y = 1; y + 1 < picture.height; ++y)
    edge.push_back(y * picture.width), edge.push_back(y * picture.width + picture.width - 1);
  Flood(picture, edge, nullptr);
  std::vector<Polygon> pieces;
  for (int k = 0; k < ShapeCount(picture.set); ++k) pieces.push_back(PolygonOf(picture.set.shapes[k]));
  int enclosed = 0;
  for (std::size_t at = 0; at < picture.bits.size(); ++at) {
    if (picture.bits[at] != kWhite) continue;
    std::vector<int> component;
    Flood(picture, {static_cast<int>(at)}, &component);
    if (!IsHole(picture, component, pieces)) enclosed += static_cast<int>(component.size());
  }
  return enclosed;
}

int PlaceWithFewestCracks(ShapeSet* set, double left, double top, double right, double bottom) {
  ShapeSet best = *set;
  int fewest = -1;
  for (int step = 0; step < kSteps * kSteps && fewest != 0; ++step) {
    ShapeSet moved = *set;
    Move(&moved, static_cast<double>(step % kSteps) / kSteps, static_cast<double>(step / kSteps) / kSteps);
    if (!Within(moved, left, top, right, bottom)) continue;
    const int cracks = EnclosedWhitePixels(moved);
    if (fewest < 0 || cracks < fewest) {
      fewest = cracks;
      best = moved;
    }
  }
  if (fewest < 0) return EnclosedWhitePixels(*set);
  *set = best;
  return fewest;
}
