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
constexpr int kSteps = 8;  // offsets in eighths of a pixel

std::vector<COLORREF> Painted(const ShapeSet& set) {
  std::vector<COLORREF> bits(kBoardWidth * kBoardHeight, kWhite);
  HDC hdc = CreateImageDC(kBoardWidth, kBoardHeight);
  if (!hdc) return bits;
  for (int k = 0; k < ShapeCount(set); ++k) DrawShape(hdc, set.shapes[k], kSilhouette);
  GetImageBits(hdc, bits.data(), static_cast<int>(bits.size()));
  DeleteImageDC(hdc);
  return bits;
}

void Move(ShapeSet* set, double dx, double dy) {
  for (int k = 0; k < ShapeCount(*set); ++k) {
    Shape& shape = set->shapes[k];
    for (int j = 0; j < VertexCount(shape); ++j) {
      shape.vertices[j].x += dx;
      shape.vertices[j].y += dy;
    }
  }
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
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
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
void Flood(std::vector<COLORREF>& bits, std::vector<int> stack, COLORREF mark, std::vector<int>* component) {
  for (int at : stack) bits[at] = mark;
  while (!stack.empty()) {
    const int at = stack.back();
    stack.pop_back();
    if (component) component->push_back(at);
    const int x = at % kBoardWidth;
    const int y = at / kBoardWidth;
    const int next[4] = {x > 0 ? at - 1 : -1, x + 1 < kBoardWidth ? at + 1 : -1,
                         y > 0 ? at - kBoardWidth : -1, y + 1 < kBoardHeight ? at + kBoardWidth : -1};
    for (int n : next) {
      if (n < 0 || bits[n] != kWhite) continue;
      bits[n] = mark;
      stack.push_back(n);
    }
  }
}

int IsHole(const std::vector<int>& component, const std::vector<Polygon>& pieces) {
  for (int at : component) {
    const Vec centre{at % kBoardWidth + 0.5, at / kBoardWidth + 0.5};
    double nearest = INFINITY;
    for (const Polygon& piece : pieces) nearest = std::min(nearest, DistanceToPiece(centre, piece));
    if (nearest > kHoleDistance) return 1;
  }
  return 0;
}

}  // namespace

int EnclosedWhitePixels(const ShapeSet& set) {
  std::vector<COLORREF> bits = Painted(set);
  // Flood the white that the board's edge reaches; what stays white is shut in.
  constexpr COLORREF kOutside = RGB(0, 0, 1);
  std::vector<int> edge;
  for (int at = 0; at < kBoardWidth * kBoardHeight; ++at) {
    const int x = at % kBoardWidth, y = at / kBoardWidth;
    const int onEdge = x == 0 || y == 0 || x == kBoardWidth - 1 || y == kBoardHeight - 1;
    if (onEdge && bits[at] == kWhite) edge.push_back(at);
  }
  Flood(bits, edge, kOutside, nullptr);
  std::vector<Polygon> pieces;
  for (int k = 0; k < ShapeCount(set); ++k) pieces.push_back(PolygonOf(set.shapes[k]));
  int enclosed = 0;
  for (int at = 0; at < kBoardWidth * kBoardHeight; ++at) {
    if (bits[at] != kWhite) continue;
    std::vector<int> component;
    Flood(bits, {at}, kOutside, &component);
    if (!IsHole(component, pieces)) enclosed += static_cast<int>(component.size());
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
