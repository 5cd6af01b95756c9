// SPDX-License-Identifier: MIT
// mkbitmaps: draws the two pictures of the start-up logo and writes them as
// BMP files, byte for byte the same on every run.
//
//   mkbitmaps <folder>   writes <folder>/tgwpriml.bmp and <folder>/tgwasp.bmp
//
// tgwpriml.bmp, the title picture: 280 x 150 pixels, 8 bits per pixel with
// the 40-byte header and a 256-entry colour table. The name "Tanglewisp" in
// a pixel font whose every pixel is split into two triangles, the seven
// pieces put together as their square, and the silhouette of a house that
// the same seven pieces make, in the game's magenta.
//
// tgwasp.bmp, the emblem: 64 x 64 pixels, 4 bits per pixel with the 12-byte
// header and a 16-entry colour table of 3-byte entries. A round badge with
// the seven-piece square standing on one corner.
//
// Everything is drawn with integer arithmetic only (pixel centres tested
// against polygons with integer vertices), so the output does not depend on
// the compiler or the machine.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Colour {
  std::uint8_t r, g, b;
};

struct Point {
  int x, y;
};

using Polygon = std::vector<Point>;

// A picture of palette indices, rows top to bottom.
struct Canvas {
  int width;
  int height;
  std::vector<std::uint8_t> pixels;
  Canvas(int w, int h, std::uint8_t fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  void Set(int x, int y, std::uint8_t index) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = index;
  }
};

// Whether the centre of pixel (x, y) lies inside the convex polygon (or on
// its edge). Centres and vertices are doubled to stay in integers.
bool Covers(const Polygon& polygon, int x, int y) {
  const long px = 2L * x + 1, py = 2L * y + 1;
  int sign = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Point& a = polygon[i];
    const Point& b = polygon[(i + 1) % polygon.size()];
    const long cross = (2L * b.x - 2L * a.x) * (py - 2L * a.y) - (2L * b.y - 2L * a.y) * (px - 2L * a.x);
    if (cross == 0) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    if (s != sign) return false;
  }
  return true;
}

void Bounds(const Polygon& polygon, int* x0, int* y0, int* x1, int* y1) {
  *x0 = *x1 = polygon[0].x;
  *y0 = *y1 = polygon[0].y;
  for (const Point& p : polygon) {
    if (p.x < *x0) *x0 = p.x;
    if (p.x > *x1) *x1 = p.x;
    if (p.y < *y0) *y0 = p.y;
    if (p.y > *y1) *y1 = p.y;
  }
}

void FillPolygon(Canvas& canvas, const Polygon& polygon, std::uint8_t fill) {
  int x0, y0, x1, y1;
  Bounds(polygon, &x0, &y0, &x1, &y1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (Covers(polygon, x, y)) canvas.Set(x, y, fill);
}

// Fills pieces that touch one another, each in its colour, and draws their
// outlines one pixel wide: along the outside of the whole set, and between
// two pieces on one side of their common edge only.
void FillPieces(Canvas& canvas, const std::vector<Polygon>& pieces, const std::vector<std::uint8_t>& fills,
                std::uint8_t outline) {
  std::vector<int> owner(canvas.pixels.size(), -1);
  auto ownerAt = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return -1;
    return owner[static_cast<size_t>(y) * canvas.width + x];
  };
  for (size_t i = 0; i < pieces.size(); ++i) {
    int x0, y0, x1, y1;
    Bounds(pieces[i], &x0, &y0, &x1, &y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (x >= 0 && y >= 0 && x < canvas.width && y < canvas.height && Covers(pieces[i], x, y))
          owner[static_cast<size_t>(y) * canvas.width + x] = static_cast<int>(i);
  }
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      const int here = ownerAt(x, y);
      if (here < 0) continue;
      const bool outside =
          ownerAt(x - 1, y) < 0 || ownerAt(x + 1, y) < 0 || ownerAt(x, y - 1) < 0 || ownerAt(x, y + 1) < 0;
      const int right = ownerAt(x + 1, y), below = ownerAt(x, y + 1);
      const bool between = (right >= 0 && right != here) || (below >= 0 && below != here);
      canvas.Set(x, y, outside || between ? outline : fills[static_cast<size_t>(here)]);
    }
  }
}

// The seven pieces as they make a square of side 4, in units: the two large
// triangles, the medium one, the two small ones, the square and the
// parallelogram.
const std::vector<Polygon>& SquarePieces() {
  static const std::vector<Polygon> pieces = {
      {{0, 0}, {4, 0}, {2, 2}},         {{0, 0}, {2, 2}, {0, 4}}, {{4, 2}, {4, 4}, {2, 4}},
      {{3, 1}, {4, 0}, {4, 2}},         {{2, 2}, {3, 3}, {1, 3}}, {{2, 2}, {3, 1}, {4, 2}, {3, 3}},
      {{0, 4}, {1, 3}, {3, 3}, {2, 4}},
  };
  return pieces;
}

// ---- Colours ---------------------------------------------------------------

const Colour kBackground = {252, 248, 236};
const Colour kBlack = {0, 0, 0};
const Colour kMagenta = {255, 0, 255};
const Colour kPieceColours[7] = {
    {220, 50, 47},  {38, 110, 210}, {60, 170, 80},  {245, 200, 40},
    {240, 130, 30}, {140, 80, 190}, {30, 170, 170},
};

Colour Darker(Colour c) {
  return Colour{static_cast<std::uint8_t>(c.r * 3 / 5), static_cast<std::uint8_t>(c.g * 3 / 5),
                static_cast<std::uint8_t>(c.b * 3 / 5)};
}

// ---- The pixel font ----------------------------------------------------------

// Five columns and nine rows per letter: seven above the base line, two for
// descenders.
struct Glyph {
  char letter;
  const char* rows[9];
};

const Glyph kGlyphs[] = {
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", ".....", "....."}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####", ".....", "....."}},
    {'n', {".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#", ".....", "....."}},
    {'g', {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", "####."}},
    {'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###.", ".....", "....."}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###.", ".....", "....."}},
    {'w', {".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#.", ".....", "....."}},
    {'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###.", ".....", "....."}},
    {'s', {".....", ".....", ".####", "#....", ".###.", "....#", "####.", ".....", "....."}},
    {'p', {".....", ".....", "####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."}},
};

const Glyph* GlyphOf(char letter) {
  for (const Glyph& glyph : kGlyphs)
    if (glyph.letter == letter) return &glyph;
  return nullptr;
}

// Each pixel of the font becomes a cell of cell x cell pixels cut along its
// diagonal: the upper-left half in light, the lower-right half in dark.
void DrawText(Canvas& canvas, const char* text, int x, int y, int cell, std::uint8_t firstLight) {
  for (int i = 0; text[i]; ++i) {
    const Glyph* glyph = GlyphOf(text[i]);
    const std::uint8_t light = static_cast<std::uint8_t>(firstLight + 2 * (i % 7));
    const std::uint8_t dark = static_cast<std::uint8_t>(light + 1);
    const int left = x + i * 6 * cell;
    for (int row = 0; glyph && row < 9; ++row) {
      for (int column = 0; column < 5; ++column) {
        if (glyph->rows[row][column] != '#') continue;
        for (int dy = 0; dy < cell; ++dy)
          for (int dx = 0; dx < cell; ++dx)
            canvas.Set(left + column * cell + dx, y + row * cell + dy, dx + dy < cell ? light : dark);
      }
    }
  }
}

// ---- BMP files -----------------------------------------------------------------

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Pixel rows bottom to top, each padded to a multiple of 4 bytes.
void PutBits(std::vector<std::uint8_t>& out, const Canvas& canvas, int bits) {
  const int stride = (canvas.width * bits + 31) / 32 * 4;
  for (int y = canvas.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<size_t>(stride), 0);
    for (int x = 0; x < canvas.width; ++x) {
      const std::uint8_t index = canvas.pixels[static_cast<size_t>(y) * canvas.width + x];
      if (bits == 8) {
        row[static_cast<size_t>(x)] = index;
      } else {  // 4 bits, the left pixel in the high half
        row[static_cast<size_t>(x / 2)] |=
            static_cast<std::uint8_t>(x % 2 ? index & 0xF : (index & 0xF) << 4);
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

void PutFileHeader(std::vector<std::uint8_t>& out, std::uint32_t fileSize, std::uint32_t bitsOffset) {
  out.push_back('B');
  out.push_back('M');
  Put32(out, fileSize);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, bitsOffset);
}

// 8 bits per pixel, the 40-byte header, 256 entries of 4 bytes (colours used
// 0, meaning all 256).
std::vector<std::uint8_t> Bmp8(const Canvas& canvas, const std::vector<Colour>& palette) {
  const std::uint32_t stride = static_cast<std::uint32_t>((canvas.width * 8 + 31) / 32 * 4);
  const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(canvas.height);
  const std::uint32_t offset = 14 + 40 + 256 * 4;
  std::vector<std::uint8_t> out;
  PutFileHeader(out, offset + imageSize, offset);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(canvas.width));
  Put32(out, static_cast<std::uint32_t>(canvas.height));
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, 0);  // no compression
  Put32(out, imageSize);
  Put32(out, 3780);  // 96 pixels per inch
  Put32(out, 3780);
  Put32(out, 0);
  Put32(out, 0);
  for (int i = 0; i < 256; ++i) {
    const Colour c = i < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(i)] : kBlack;
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  PutBits(out, canvas, 8);
  return out;
}

// 4 bits per pixel, the 12-byte header, 16 entries of 3 bytes.
std::vector<std::uint8_t> Bmp4Core(const Canvas& canvas, const std::vector<Colour>& palette) {
  const std::uint32_t stride = static_cast<std::uint32_t>((canvas.width * 4 + 31) / 32 * 4);
  const std::uint32_t offset = 14 + 12 + 16 * 3;
  std::vector<std::uint8_t> out;
  PutFileHeader(out, offset + stride * static_cast<std::uint32_t>(canvas.height), offset);
  Put32(out, 12);
  Put16(out, static_cast<unsigned>(canvas.width));
  Put16(out, static_cast<unsigned>(canvas.height));
  Put16(out, 1);
  Put16(out, 4);
  for (int i = 0; i < 16; ++i) {
    const Colour c = i < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(i)] : kBlack;
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
  }
  PutBits(out, canvas, 4);
  return out;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

// ---- The two pictures ------------------------------------------------------

// Palette of the title: background, black, magenta, then a light and a dark
// shade of each piece colour.
constexpr std::uint8_t kTitleBackground = 0, kTitleBlack = 1, kTitleMagenta = 2, kTitleFirstPiece = 3;

std::vector<std::uint8_t> TitlePicture() {
  std::vector<Colour> palette = {kBackground, kBlack, kMagenta};
  for (const Colour& c : kPieceColours) {
    palette.push_back(c);
    palette.push_back(Darker(c));
  }
  Canvas canvas(280, 150, kTitleBackground);

  // "Tanglewisp": ten letters of 5 cells, a cell of space between them.
  const int cell = 4;
  const int textWidth = (10 * 6 - 1) * cell;
  DrawText(canvas, "Tanglewisp", (canvas.width - textWidth) / 2, 6, cell, kTitleFirstPiece);

  // The pieces as their square, 17 pixels to the unit, each outlined in
  // black; an arrow; then the house the same pieces make, at the same
  // scale: the two large triangles as its walls, a square of 2*sqrt(2)
  // units, the other five as its roof, a triangle on a base of 4*sqrt(2)
  // units (2*sqrt(2) units being 48 pixels).
  const int unit = 17, left = 31, top = 62;
  std::vector<Polygon> pieces;
  std::vector<std::uint8_t> fills;
  for (size_t i = 0; i < SquarePieces().size(); ++i) {
    Polygon piece;
    for (const Point& p : SquarePieces()[i]) piece.push_back({left + unit * p.x, top + unit * p.y});
    pieces.push_back(piece);
    fills.push_back(static_cast<std::uint8_t>(kTitleFirstPiece + 2 * i));
  }
  FillPieces(canvas, pieces, fills, kTitleBlack);
  FillPolygon(canvas, {{111, 94}, {131, 94}, {131, 98}, {111, 98}}, kTitleBlack);
  FillPolygon(canvas, {{131, 86}, {141, 96}, {131, 106}}, kTitleBlack);

  const int houseLeft = 153, houseTop = 48;
  FillPolygon(canvas,
              {{houseLeft, houseTop + 48}, {houseLeft + 48, houseTop}, {houseLeft + 96, houseTop + 48}},
              kTitleMagenta);
  FillPolygon(canvas,
              {{houseLeft + 24, houseTop + 48},
               {houseLeft + 72, houseTop + 48},
               {houseLeft + 72, houseTop + 96},
               {houseLeft + 24, houseTop + 96}},
              kTitleMagenta);

  return Bmp8(canvas, palette);
}

// Palette of the emblem: background (white, as the dialog's, so that only
// the badge shows), black, badge, rim, then the seven piece colours.
constexpr std::uint8_t kEmblemBackground = 0, kEmblemBlack = 1, kEmblemBadge = 2, kEmblemRim = 3,
                       kEmblemFirstPiece = 4;

std::vector<std::uint8_t> EmblemPicture() {
  std::vector<Colour> palette = {{255, 255, 255}, kBlack, {24, 40, 88}, {230, 180, 40}};
  for (const Colour& c : kPieceColours) palette.push_back(c);
  Canvas canvas(64, 64, kEmblemBackground);

  // The badge: a gold ring of radius 31 around a dark disc of radius 28,
  // tested at doubled pixel centres.
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      const long dx = 2L * x + 1 - 64, dy = 2L * y + 1 - 64;
      const long d = dx * dx + dy * dy;
      if (d <= 56L * 56L)
        canvas.Set(x, y, kEmblemBadge);
      else if (d <= 62L * 62L)
        canvas.Set(x, y, kEmblemRim);
    }
  }

  // The square of pieces turned by 45 degrees: unit point (x, y) goes to
  // (32 + 5 (x - y), 12 + 5 (x + y)).
  std::vector<Polygon> pieces;
  std::vector<std::uint8_t> fills;
  for (size_t i = 0; i < SquarePieces().size(); ++i) {
    Polygon piece;
    for (const Point& p : SquarePieces()[i]) piece.push_back({32 + 5 * (p.x - p.y), 12 + 5 * (p.x + p.y)});
    pieces.push_back(piece);
    fills.push_back(static_cast<std::uint8_t>(kEmblemFirstPiece + i));
  }
  FillPieces(canvas, pieces, fills, kEmblemBlack);

  return Bmp4Core(canvas, palette);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  if (!WriteFile(folder + "/tgwpriml.bmp", TitlePicture()) ||
      !WriteFile(folder + "/tgwasp.bmp", EmblemPicture())) {
    std::fprintf(stderr, "%s: cannot write the bitmaps into %s\n", argv[0], folder.c_str());
    return 1;
  }
  return 0;
}
