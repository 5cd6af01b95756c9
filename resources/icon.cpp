// ICONB, drawn at compile time: the seven pieces of the game in their square,
// each in its own colour, on a transparent ground.
#include <array>

#include "resources/resources.h"

namespace {

constexpr int kSize = 32;

struct Vertex {
  double x, y;
};

struct Piece {
  int count;
  Vertex v[4];
  std::uint32_t colour;
};

// The square of the pieces on a 4 x 4 grid.
constexpr Piece kPieces[] = {
    {3, {{0, 0}, {4, 0}, {2, 2}}, 0xFF1E5BD8}, {3, {{0, 0}, {2, 2}, {0, 4}}, 0xFFE0452B},
    {3, {{4, 2}, {4, 4}, {2, 4}}, 0xFF2FA84F}, {4, {{4, 0}, {4, 2}, {3, 3}, {3, 1}}, 0xFFF2B705},
    {3, {{2, 2}, {3, 1}, {3, 3}}, 0xFF8E44AD}, {4, {{2, 2}, {3, 3}, {2, 4}, {1, 3}}, 0xFF16A5A5},
    {3, {{1, 3}, {2, 4}, {0, 4}}, 0xFFE67E22},
};

constexpr bool Inside(const Piece& piece, double x, double y) {
  bool inside = false;
  for (int i = 0, j = piece.count - 1; i < piece.count; j = i++) {
    const Vertex a = piece.v[i];
    const Vertex b = piece.v[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

constexpr std::array<std::uint32_t, kSize * kSize> Draw() {
  std::array<std::uint32_t, kSize * kSize> pixels{};
  constexpr double kOrigin = 2.0;
  constexpr double kCell = 7.0;
  for (int py = 0; py < kSize; ++py) {
    for (int px = 0; px < kSize; ++px) {
      const double x = (px + 0.5 - kOrigin) / kCell;
      const double y = (py + 0.5 - kOrigin) / kCell;
      for (const Piece& piece : kPieces) {
        if (Inside(piece, x, y)) {
          pixels[py * kSize + px] = piece.colour;
          break;
        }
      }
    }
  }
  return pixels;
}

constexpr std::array<std::uint32_t, kSize* kSize> kPixels = Draw();

}  // namespace

const ICONIMAGE iconImage = {kSize, kSize, kPixels.data()};
