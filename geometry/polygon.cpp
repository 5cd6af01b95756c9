// SPDX-License-Identifier: MIT
#include "geometry/polygon.h"

#include <cmath>

namespace {

// ClipLeft keeps what lies left of an edge, which is the interior only when the vertices run
// counter-clockwise. Reversing the order negates the signed area and leaves the figure unchanged.
Outline Counterclockwise(Outline p) {
  if (SignedArea(p.v, p.n) >= 0) return p;
  for (int i = 0; i < p.n / 2; ++i) {
    const Vec t = p.v[i];
    p.v[i] = p.v[p.n - 1 - i];
    p.v[p.n - 1 - i] = t;
  }
  return p;
}

// Keeps the part of the polygon on the left of the directed line a -> b.
Outline ClipLeft(const Outline& p, Vec a, Vec b) {
  Outline out{};
  // One pass can append two points, a kept vertex and a crossing, so the loop goes on only while
  // two slots are free.
  for (int i = 0; i < p.n && out.n + 2 <= kMaxOutline; ++i) {
    const Vec s = p.v[i];
    const Vec e = p.v[(i + 1) % p.n];
    const double ds = Cross(a, b, s);
    const double de = Cross(a, b, e);
    if (ds >= 0) out.v[out.n++] = s;
    if ((ds >= 0) != (de >= 0)) {
      // The ends lie on different sides here, so the divisor is never zero: ds = 3 and de = -1
      // give t = 0.75.
      const double t = ds / (ds - de);
      out.v[out.n++] = Vec{s.x + t * (e.x - s.x), s.y + t * (e.y - s.y)};
    }
  }
  return out;
}

}  // namespace

Outline OutlineOf(const Shape& shape) {
  Outline outline{};
  outline.n = VertexCount(shape);
  for (int j = 0; j < outline.n; ++j) outline.v[j] = Vec{shape.vertices[j].x, shape.vertices[j].y};
  return outline;
}

double Cross(Vec o, Vec a, Vec b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double Distance(Vec a, Vec b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

double SignedArea(const Vec* v, int n) {
  double twice = 0;
  for (int i = 0; i < n; ++i) {
    const Vec a = v[i];
    const Vec b = v[(i + 1) % n];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

Vec VertexMean(const Outline& p) {
  Vec c{0, 0};
  for (int j = 0; j < p.n; ++j) {
    c.x += p.v[j].x;
    c.y += p.v[j].y;
  }
  // Needs at least one vertex, since the sums are divided by p.n.
  return Vec{c.x / p.n, c.y / p.n};
}

double ConvexOverlapArea(const Outline& a, const Outline& b) {
  if (a.n < 3 || b.n < 3) return 0.0;
  Outline clipped = Counterclockwise(a);
  const Outline clip = Counterclockwise(b);
  // Each edge of clip trims what the previous edges left, which yields the common area because
  // clip is convex.
  for (int i = 0; i < clip.n && clipped.n >= 3; ++i)
    clipped = ClipLeft(clipped, clip.v[i], clip.v[(i + 1) % clip.n]);
  return clipped.n >= 3 ? std::fabs(SignedArea(clipped.v, clipped.n)) : 0.0;
}

int Congruent(const Outline& a, const Outline& b, double tolerance) {
  const int n = a.n;
  if (n != b.n) return 0;
  for (int way = 0; way < 2; ++way) {
    for (int shift = 0; shift < n; ++shift) {
      // The second way walks b backwards: n = 4 and shift = 1 visit 1, 0, 3, 2.
      auto at = [&](int i) { return way == 0 ? b.v[(i + shift) % n] : b.v[(shift + n - i) % n]; };
      int same = 1;
      for (int i = 0; i < n && same; ++i) {
        for (int j = i + 1; j < n && same; ++j) {
          // Diagonals count as well as sides, or a square would match a rhombus. The negated test
          // makes a NaN distance a mismatch.
          if (!(std::fabs(Distance(a.v[i], a.v[j]) - Distance(at(i), at(j))) <= tolerance)) same = 0;
        }
      }
      if (same) return 1;
    }
  }
  return 0;
}
