// SPDX-License-Identifier: MIT
// The art of ICONB, the seven pieces of the game in their square, each in its
// own colour, on a transparent ground. The program's icon is drawn from it at
// compile time, the desktop's icons at any size by the build; plain C++ with
// no toolkit, so both draw the same picture.
#pragma once

#include <cstdint>

namespace iconart {

// The size the program's own icon is drawn at.
constexpr int kProgramSize = 32;

struct Vertex {
  double x, y;
};

struct Piece {
  int count;
  Vertex v[4];
  std::uint32_t colour;  // 0xAARRGGBB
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

// The colour at a point of the icon, in pixels of an icon of the given size:
// the first piece that holds it, else transparent. A margin of 1/16 of the
// size surrounds the square.
constexpr std::uint32_t ColourAt(int size, double px, double py) {
  const double origin = size / 16.0;
  const double cell = (size - 2 * origin) / 4;
  for (const Piece& piece : kPieces) {
    if (Inside(piece, (px - origin) / cell, (py - origin) / cell)) return piece.colour;
  }
  return 0;
}

// One pixel of an icon of the given size, from samples x samples points
// spread over it: the mean colour of the points a piece covers, with the
// share of them as its opacity. One sample takes the pixel's centre.
constexpr std::uint32_t Pixel(int size, int x, int y, int samples) {
  std::uint32_t red = 0, green = 0, blue = 0, covered = 0;
  for (int sy = 0; sy < samples; ++sy) {
    for (int sx = 0; sx < samples; ++sx) {
      const std::uint32_t colour = ColourAt(size, x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
      if (!colour) continue;
      red += (colour >> 16) & 0xFF;
      green += (colour >> 8) & 0xFF;
      blue += colour & 0xFF;
      ++covered;
    }
  }
  if (!covered) return 0;
  const std::uint32_t all = static_cast<std::uint32_t>(samples * samples);
  const std::uint32_t alpha = (255 * covered + all / 2) / all;
  return alpha << 24 | (red / covered) << 16 | (green / covered) << 8 | blue / covered;
}

// The icon at the given size, rows top to bottom, into pixels[size * size].
constexpr void Draw(int size, int samples, std::uint32_t* pixels) {
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) pixels[y * size + x] = Pixel(size, x, y, samples);
  }
}

}  // namespace iconart
