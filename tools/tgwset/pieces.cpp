// SPDX-License-Identifier: MIT
// The pieces' shapes and their placement on the 45-degree lattice.
#include "tools/tgwset/pieces.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

const PieceKind slotKind[kPieceCount] = {kLarge, kLarge, kMedium, kParallelogram, kSmall, kSquare, kSmall};

namespace {

struct KindInfo {
  const char* name;
  const char* title;
  int count;
  LatticePoint vertices[4];  // turn 0, no flip, reference vertex first
};

constexpr LatticeNumber N(long a, long b = 0) {
  return LatticeNumber{a, b};
}

// The triangles have their right angle at the reference vertex and their legs
// along +x and +y (y grows downward); the medium triangle's legs are sqrt(2)
// long, that is 2h. The square and the parallelogram start along +x.
const KindInfo kinds[kKindCount] = {
    {"large", "large triangle", 3, {{N(0), N(0)}, {N(2), N(0)}, {N(0), N(2)}}},
    {"medium", "medium triangle", 3, {{N(0), N(0)}, {N(0, 2), N(0)}, {N(0), N(0, 2)}}},
    {"parallelogram", "parallelogram", 4, {{N(0), N(0)}, {N(1), N(0)}, {N(2), N(1)}, {N(1), N(1)}}},
    {"small", "small triangle", 3, {{N(0), N(0)}, {N(1), N(0)}, {N(0), N(1)}}},
    {"square", "square", 4, {{N(0), N(0)}, {N(1), N(0)}, {N(1), N(1)}, {N(0), N(1)}}},
};

LatticeNumber Add(LatticeNumber p, LatticeNumber q) {
  return {p.a + q.a, p.b + q.b};
}
LatticeNumber Sub(LatticeNumber p, LatticeNumber q) {
  return {p.a - q.a, p.b - q.b};
}
// h * (a + b*h) = b/2 + a*h. The pieces' offsets keep b of x and b of y of
// equal parity, which a turn preserves, so b/2 is always whole here.
LatticeNumber TimesHalfRoot(LatticeNumber n) {
  return {n.b / 2, n.a};
}

LatticePoint TurnEighth(LatticePoint p) {
  return {TimesHalfRoot(Sub(p.x, p.y)), TimesHalfRoot(Add(p.x, p.y))};
}

}  // namespace

const char* KindName(PieceKind kind) {
  return kinds[kind].name;
}
const char* KindTitle(PieceKind kind) {
  return kinds[kind].title;
}
int KindVertexCount(PieceKind kind) {
  return kinds[kind].count;
}

int KindFromName(const std::string& name, PieceKind* kind) {
  for (int k = 0; k < kKindCount; ++k) {
    if (name == kinds[k].name) {
      *kind = static_cast<PieceKind>(k);
      return 1;
    }
  }
  return 0;
}

double LatticeValue(LatticeNumber n) {
  return static_cast<double>(n.a) + static_cast<double>(n.b) * M_SQRT1_2;
}

std::string LatticeText(LatticeNumber n) {
  if (n.b == 0) return std::to_string(n.a);
  std::string text = n.a != 0 ? std::to_string(n.a) : "";
  if (n.b < 0) text += "-";
  if (n.b > 0 && n.a != 0) text += "+";
  if (std::labs(n.b) != 1) text += std::to_string(std::labs(n.b));
  return text + "h";
}

int ParseLattice(const std::string& text, LatticeNumber* n) {
  LatticeNumber value{0, 0};
  std::size_t at = 0;
  int terms = 0;
  while (at < text.size()) {
    int sign = 1;
    if (text[at] == '+' || text[at] == '-') {
      sign = text[at] == '-' ? -1 : 1;
      ++at;
    } else if (terms > 0) {
      return 0;
    }
    std::size_t digits = at;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    long magnitude = digits > at ? std::strtol(text.substr(at, digits - at).c_str(), nullptr, 10) : 1;
    const bool half = digits < text.size() && text[digits] == 'h';
    if (digits == at && !half) return 0;
    if (half) {
      if (value.b != 0) return 0;
      value.b = sign * magnitude;
      ++digits;
    } else {
      if (value.a != 0 || value.b != 0) return 0;  // the whole part comes first
      value.a = sign * magnitude;
    }
    at = digits;
    ++terms;
  }
  if (terms == 0) return 0;
  *n = value;
  return 1;
}

int PlacePiece(PieceKind kind, int turn, int flip, LatticePoint at, LatticePoint vertices[4]) {
  const KindInfo& info = kinds[kind];
  for (int j = 0; j < info.count; ++j) {
    LatticePoint p = info.vertices[j];
    if (flip) p.x = {-p.x.a, -p.x.b};
    for (int t = 0; t < ((turn % 8) + 8) % 8; ++t) p = TurnEighth(p);
    vertices[j] = {Add(p.x, at.x), Add(p.y, at.y)};
  }
  return info.count;
}

PixelPoint LatticeToPixels(LatticePoint p, double originX, double originY) {
  return PixelPoint{originX + kUnit * LatticeValue(p.x), originY + kUnit * LatticeValue(p.y)};
}
