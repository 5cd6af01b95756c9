#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Finds every way the seven pieces tile a square with a hole, on the
half-unit lattice.

The grid here is one of half-units (the unit is the small triangle's leg);
each half-cell is cut by both diagonals into four quarters, as design.py
cuts whole cells. A piece goes wherever its corners are half-unit points, in
every turn and mirror that keeps its corners on the grid: the legs of the
triangles and the sides of the square along the axes, the medium triangle's
long side along one, the parallelogram's short side along one.

The search covers the outer square with the pieces and may leave quarters
empty, as many as the pieces' area leaves over, but only quarters that touch
the square's outline nowhere. What stays empty is kept when it is one
piece whose outline is one simple loop: a hole strictly inside.

A side of a square is covered by the pieces' edges along it. Those of
the pieces here are 1 or 2 units long along the axes and sqrt(2) or
2 sqrt(2) along the diagonals, so a square whose side is not a whole number
of units (3.5), or a square on its corner whose diagonal is odd (5), has no
tiling at all; they are searched all the same.

--any-position SIDE... proves more for squares standing on a side: that
no tiling with a hole exists with the pieces anywhere, in any of their
sixteen turns and mirrors, on the half-unit lattice, on the lattice of
a + b*h (h = sqrt(2)/2) or elsewhere. The pieces with an edge on the outline
are found by walking round it: each side is covered by their edges, 1, 2,
sqrt(2) or 2 sqrt(2) long, from a corner on. Where they meet at less than a
straight angle, the other pieces must close the angle left exactly with
corners of theirs, or the hole would touch the outline. A side is a lattice
number: 3, 2+2h (2 + sqrt 2), 1+4h, 4, 6h (3 sqrt 2).

The default sides are all there are: a side is a sum of edges, m + n sqrt(2),
longer than 2 sqrt(2) (else no area is left for a hole), and no longer than
4.56, since a piece puts at most two edges on the outline (two only in a
corner) and the most the seven can cover is 4 + 4 (the large triangles'
legs) + 2 sqrt(2) (the medium's) + 2 + 2 (the square's sides, a small
triangle's legs) + 2 + sqrt(2) (the other small's legs, the parallelogram's
long side), 18.24 in all. A square standing on its corner is one of these
turned, with the pieces turned with it.

Usage: holesearch.py [SQUARE...]      (default: 3 3.5 4 d5 d6)
       holesearch.py --any-position [SIDE...]   (default: 3 2+2h 1+4h 3+2h 4 6h)
  SQUARE   3 (3 by 3 units), 3.5, or d6 (a square on its corner, diagonals
           6 units); d4 is the classic square, for a check: 64 tilings
  SIDE     a lattice number; 4h is the classic square, for a check: its
           eight images close every open angle, with no hole
Prints each tiling (or each closed cover) as its hole's corners and the pieces' placements, in
units (kind, turn, flip and the reference vertex, as design.py places them).
"""

import math
import os
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compose  # noqa: E402
import design  # noqa: E402

HALF = Fraction(1, 2)


def outer_square(name):
    """The outer square's corners in half-units."""
    if name.startswith("d"):
        d = int(Fraction(name[1:]) * 2)
        r = d // 2 if d % 2 == 0 else None
        assert r is not None, "a square on its corner needs whole half-unit corners"
        return [(r, 0), (2 * r, r), (r, 2 * r), (0, r)]
    s = int(Fraction(name) * 2)
    return [(0, 0), (s, 0), (s, s), (0, s)]


def orientations():
    """Every kind's distinct turns and mirrors on the grid, as polygons in
    half-units about the reference vertex."""
    out = {}
    for kind in design.ORDER:
        seen = set()
        out[kind] = []
        for turn in range(8):
            for flip in range(2):
                verts = design.place(kind, turn, flip, design.P(0, 0))
                if any(v[0][1] or v[1][1] for v in verts):
                    continue
                poly = [(2 * v[0][0], 2 * v[1][0]) for v in verts]
                key = frozenset(design.quarters_of_polygon(poly))
                if key in seen:
                    continue
                seen.add(key)
                out[kind].append((turn, flip, poly))
    return out


def corners_of_quarter(c):
    x, y, q = c
    centre = (x + HALF, y + HALF)
    edge = {0: ((x, y), (x + 1, y)), 1: ((x + 1, y), (x + 1, y + 1)), 2: ((x + 1, y + 1), (x, y + 1)), 3: ((x, y + 1), (x, y))}[q]
    return edge[0], edge[1], centre


def on_segment(p, a, b):
    cross = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
    if cross != 0:
        return False
    return min(a[0], b[0]) <= p[0] <= max(a[0], b[0]) and min(a[1], b[1]) <= p[1] <= max(a[1], b[1])


def neighbours(c):
    x, y, q = c
    out = [(x, y, (q + 1) % 4), (x, y, (q + 3) % 4)]
    out.append({0: (x, y - 1, 2), 1: (x + 1, y, 3), 2: (x, y + 1, 0), 3: (x - 1, y, 1)}[q])
    return out


def simple_hole(hole):
    """One edge-connected region whose outline is a single simple loop."""
    hole = set(hole)
    start = next(iter(hole))
    seen, grow = {start}, [start]
    while grow:
        for n in neighbours(grow.pop()):
            if n in hole and n not in seen:
                seen.add(n)
                grow.append(n)
    if len(seen) != len(hole):
        return False
    edges = {}
    for c in hole:
        a, b, m = corners_of_quarter(c)
        for e in ((a, b), (b, m), (m, a)):
            key = frozenset(e)
            edges[key] = edges.get(key, 0) + 1
    boundary = [tuple(e) for e, n in edges.items() if n == 1]
    degree = {}
    for a, b in boundary:
        degree[a] = degree.get(a, 0) + 1
        degree[b] = degree.get(b, 0) + 1
    if any(n != 2 for n in degree.values()):
        return False
    # One loop: walk it and count its edges.
    adjacent = {}
    for a, b in boundary:
        adjacent.setdefault(a, []).append(b)
        adjacent.setdefault(b, []).append(a)
    first = boundary[0][0]
    prev, at, steps = None, first, 0
    while True:
        nxt = adjacent[at][0] if adjacent[at][0] != prev else adjacent[at][1]
        prev, at = at, nxt
        steps += 1
        if at == first:
            break
    return steps == len(boundary)


def hole_corners(hole):
    """The hole's outline as its corners, in units, clockwise from the top
    left."""
    edges = {}
    for c in hole:
        a, b, m = corners_of_quarter(c)
        for e in ((a, b), (b, m), (m, a)):
            edges[frozenset(e)] = edges.get(frozenset(e), 0) + 1
    adjacent = {}
    for e, n in edges.items():
        if n == 1:
            a, b = tuple(e)
            adjacent.setdefault(a, []).append(b)
            adjacent.setdefault(b, []).append(a)
    first = min(adjacent, key=lambda p: (p[1], p[0]))
    loop, prev, at = [first], None, first
    while True:
        choices = [p for p in adjacent[at] if p != prev]
        nxt = choices[0] if prev is not None else max(choices, key=lambda p: p[0])
        if nxt == first:
            break
        loop.append(nxt)
        prev, at = at, nxt
    corners = []
    for i, p in enumerate(loop):
        a, b = loop[i - 1], loop[(i + 1) % len(loop)]
        if (p[0] - a[0]) * (b[1] - p[1]) - (p[1] - a[1]) * (b[0] - p[0]) != 0:
            corners.append((p[0] / 2, p[1] / 2))
    return corners


def tilings(square):
    outline = outer_square(square)
    target = sorted(design.quarters_of_polygon(outline), key=lambda c: (c[1], c[0], c[2]))
    index = {c: i for i, c in enumerate(target)}
    edges = list(zip(outline, outline[1:] + outline[:1]))
    may_be_empty = [not any(on_segment(p, a, b) for p in corners_of_quarter(c) for a, b in edges) for c in target]
    pool_area = 8 * 16  # eight units, sixteen quarters a unit
    spare = len(target) - pool_area
    xs = [p[0] for p in outline]
    ys = [p[1] for p in outline]
    # Placements by the first quarter they cover, as bit masks.
    starts = [[] for _ in target]
    for kind, forms in orientations().items():
        for turn, flip, poly in forms:
            rel = design.quarters_of_polygon(poly)
            for ox in range(min(xs) - 4, max(xs) + 5):
                for oy in range(min(ys) - 4, max(ys) + 5):
                    cells = [(x + ox, y + oy, q) for (x, y, q) in rel]
                    if not all(c in index for c in cells):
                        continue
                    ids = [index[c] for c in cells]
                    mask = sum(1 << i for i in ids)
                    at = (Fraction(ox, 2), Fraction(oy, 2))
                    # The reference vertex's place: poly[0] is the origin.
                    starts[min(ids)].append((kind, mask, (kind, turn, flip, at)))
    full = (1 << len(target)) - 1
    left = dict(design.POOL)
    chosen, empty = [], []
    found = []

    def search(covered, budget):
        if covered == full:
            if budget == 0 and (not empty or simple_hole([target[i] for i in empty])):
                found.append((list(empty), list(chosen)))
            return
        i = (~covered & (covered + 1)).bit_length() - 1
        for kind, mask, placement in starts[i]:
            if left[kind] and not covered & mask:
                left[kind] -= 1
                chosen.append(placement)
                search(covered | mask, budget)
                chosen.pop()
                left[kind] += 1
        if budget and may_be_empty[i]:
            empty.append(i)
            search(covered | (1 << i), budget - 1)
            empty.pop()

    search(0, spare)
    return [([target[i] for i in hole], pieces) for hole, pieces in found]


# ------------------------------------------------- pieces in any position --
# An outline's side is covered by edges of pieces along it, from a corner on;
# those edges are 1, 2, sqrt(2) or 2 sqrt(2) long, so every piece on the
# outline has a corner at a lattice point a + b*h of the side, and the walk
# below finds them all. Where pieces on the outline meet at less than a
# straight angle, other pieces must fill the angle left with corners there,
# or the hole would touch the outline.

EPS = 1e-7
# The most of an outline a piece can cover: two edges in a corner.
MOST = {"large": 4, "medium": 2 * math.sqrt(2), "parallelogram": math.sqrt(2), "small": 2, "square": 2}


def heading(dx, dy):
    """The eighth of the turn a vector points to, 0 along +x, clockwise."""
    return round(math.degrees(math.atan2(dy, dx)) / 45) % 8


def corner_table():
    """Per kind: each turn, mirror and corner with the corner's lattice
    offset, the polygon in units and the edges leaving the corner."""
    table = {}
    for kind in design.ORDER:
        rows = []
        for turn in range(8):
            for flip in range(2):
                base = design.place(kind, turn, flip, design.P(0, 0))
                poly = [(design.value(x), design.value(y)) for x, y in base]
                for j in range(len(base)):
                    edges = []
                    for o in ((j + 1) % len(base), (j - 1) % len(base)):
                        dx, dy = poly[o][0] - poly[j][0], poly[o][1] - poly[j][1]
                        edges.append((heading(dx, dy), math.hypot(dx, dy), o))
                    rows.append((turn, flip, base[j], [(x - poly[j][0], y - poly[j][1]) for x, y in poly], edges))
        table[kind] = rows
    return table


CORNERS = corner_table()


def eighths(poly, x, y):
    """The eighths of the turn around a point that a polygon covers there
    (every edge runs at a multiple of 45 degrees)."""
    out = set()
    for k in range(8):
        a = math.radians(22.5 + 45 * k)
        if design.inside(poly, x + 1e-4 * math.cos(a), y + 1e-4 * math.sin(a)):
            out.add(k)
    return frozenset(out)


def shape_key(poly):
    return tuple(sorted((round(x, 6), round(y, 6)) for x, y in poly))


def on_outline(poly, size):
    """The length of a polygon's edges on the outline of the square."""
    total = 0.0
    for (x1, y1), (x2, y2) in zip(poly, poly[1:] + poly[:1]):
        for a, b in ((x1, x2), (y1, y2)):
            if abs(a - b) < EPS and (abs(a) < EPS or abs(a - size) < EPS):
                total += math.hypot(x2 - x1, y2 - y1)
    return total


def overlapping(p, q):
    if min(x for x, _ in p) >= max(x for x, _ in q) - EPS or min(x for x, _ in q) >= max(x for x, _ in p) - EPS:
        return False
    if min(y for _, y in p) >= max(y for _, y in q) - EPS or min(y for _, y in q) >= max(y for _, y in p) - EPS:
        return False
    return compose.overlap(p, q) > 1e-9


def placed_at(kind, corner, point):
    """The piece of a table row moved so that its corner lies at a lattice
    point: the placement and its polygon."""
    turn, flip, offset, shape, _ = corner
    x, y = design.value(point[0]), design.value(point[1])
    return (kind, turn, flip, design.sub(point, offset)), [(x + a, y + b) for a, b in shape]


def outline_covers(side):
    """Every way pieces with an edge on it cover the outline of a square of
    the given side (a lattice number): lists of (placement, polygon)."""
    size = design.value(side)
    zero = (0, 0)
    corners = [(zero, zero), (side, zero), (side, side), (zero, side)]
    found = []

    def within(poly):
        return all(-EPS <= x <= size + EPS and -EPS <= y <= size + EPS for x, y in poly)

    def walk(k, point, placed, left):
        if k == 4:
            found.append(placed)
            return
        x, y = design.value(point[0]), design.value(point[1])
        end = corners[(k + 1) % 4]
        # The rest of the side, exactly: a sum of edges, so a + b*h with
        # neither part below zero.
        sign = 1 if k < 2 else -1
        axis = k % 2
        exact = (sign * (end[axis][0] - point[axis][0]), sign * (end[axis][1] - point[axis][1]))
        if exact[0] < 0 or exact[1] < 0:
            return
        rest = design.value(exact)
        if rest < EPS:
            walk(k + 1, point, placed, left)
            return
        # What is left of the outline needs the pieces left, and what the
        # pieces placed cover beyond the point reached.
        ahead = rest + (3 - k) * size
        placed_ahead = sum(on_outline(q, size) for _, q in placed) - (4 * size - ahead)
        if ahead > placed_ahead + sum(MOST[kind] for kind in left) + EPS:
            return
        way = 2 * k  # east, south, west, north
        for placement, poly in placed:
            vertices = design.place(*placement)
            for j, (px, py) in enumerate(poly):
                if abs(px - x) < EPS and abs(py - y) < EPS:
                    for o in ((j + 1) % len(poly), (j - 1) % len(poly)):
                        dx, dy = poly[o][0] - px, poly[o][1] - py
                        if heading(dx, dy) == way:
                            if math.hypot(dx, dy) <= rest + EPS:
                                walk(k, vertices[o], placed, left)
                            return
        seen = set()  # a piece the same in another turn and corner
        for i, kind in enumerate(left):
            if kind in left[:i]:
                continue
            for corner in CORNERS[kind]:
                for edge_way, length, o in corner[4]:
                    if edge_way != way or length > rest + EPS:
                        continue
                    placement, poly = placed_at(kind, corner, point)
                    if shape_key(poly) in seen:
                        continue
                    seen.add(shape_key(poly))
                    if within(poly) and not any(overlapping(poly, q) for _, q in placed):
                        walk(k, design.place(*placement)[o], placed + [(placement, poly)], left[:i] + left[i + 1:])

    walk(0, corners[0], [], [k for k in design.ORDER for _ in range(design.POOL[k])])
    unique = {}
    for placed in found:
        key = frozenset(shape_key(poly) for _, poly in placed)
        unique.setdefault(key, placed)
    return list(unique.values())


def open_angles(size, placed):
    """The points of the outline where the pieces on it leave an angle open,
    with the eighths open there."""
    points = {}
    for placement, poly in placed:
        for v, (x, y) in zip(design.place(*placement), poly):
            if min(abs(x), abs(y), abs(x - size), abs(y - size)) < EPS:
                points[round(x, 6), round(y, 6)] = v
    out = []
    for v in points.values():
        x, y = design.value(v[0]), design.value(v[1])
        taken = frozenset().union(*[eighths(q, x, y) for _, q in placed])
        inner = set()
        for k in range(8):
            a = math.radians(22.5 + 45 * k)
            px, py = x + 1e-4 * math.cos(a), y + 1e-4 * math.sin(a)
            if 0 < px < size and 0 < py < size:
                inner.add(k)
        if inner - taken:
            out.append((v, frozenset(inner - taken)))
    return out


def angles_filled(size, placed, left):
    """The ways the pieces left close every open angle of a cover exactly
    with their corners: lists of (placement, polygon)."""
    angles = open_angles(size, placed)
    ways = []

    def fill(n, extra, left):
        if n == len(angles):
            ways.append(extra)
            return
        point, open_eighths = angles[n]
        x, y = design.value(point[0]), design.value(point[1])
        taken = frozenset().union(*[eighths(q, x, y) for _, q in extra])
        if not taken <= open_eighths:
            return
        need = open_eighths - taken
        if not need:
            fill(n + 1, extra, left)
            return
        seen = set()
        for i, kind in enumerate(left):
            if kind in left[:i]:
                continue
            for corner in CORNERS[kind]:
                placement, poly = placed_at(kind, corner, point)
                if shape_key(poly) in seen:
                    continue
                seen.add(shape_key(poly))
                here = eighths(poly, x, y)
                if min(need) not in here or not here <= need:
                    continue
                if not all(-EPS <= a <= size + EPS and -EPS <= b <= size + EPS for a, b in poly):
                    continue
                if not any(overlapping(poly, q) for _, q in placed + extra):
                    fill(n, extra + [(placement, poly)], left[:i] + left[i + 1:])

    fill(0, [], left)
    return ways


def any_position(side):
    """The covers of a square's outline, and those whose open angles the
    pieces left can close, each with a way to close them."""
    size = design.value(side)
    covers = outline_covers(side)
    closed = []
    for placed in covers:
        left = [k for k in design.ORDER for _ in range(design.POOL[k])]
        for placement, _ in placed:
            left.remove(placement[0])
        ways = angles_filled(size, placed, left) if left else []
        if ways:
            closed.append(([p for p, _ in placed], [p for p, _ in ways[0]]))
    return len(covers), closed


def number(f):
    return str(int(f)) if f.denominator == 1 else "%g" % float(f)


def main():
    if sys.argv[1:2] == ["--any-position"]:
        for text in sys.argv[2:] or ["3", "2+2h", "1+4h", "3+2h", "4", "6h"]:
            count, closed = any_position(design.lat(text))
            print("side %s: %d covers of the outline, %d with every open angle closed" % (text, count, len(closed)))
            for border, inner in closed:
                print("  outline %s, inside %s" % (border, inner))
        return
    squares = sys.argv[1:] or ["3", "3.5", "4", "d5", "d6"]
    for square in squares:
        results = tilings(square)
        holes = {}
        for hole, pieces in results:
            holes.setdefault(frozenset(hole), []).append(pieces)
        print("square %s: %d tilings, %d holes" % (square, len(results), len(holes)))
        for hole, ways in holes.items():
            if not hole:
                print("  no hole: %d tilings" % len(ways))
                continue
            corners = " ".join("(%s, %s)" % (number(Fraction(x)), number(Fraction(y))) for x, y in hole_corners(hole))
            print("  hole %s: %d tilings" % (corners, len(ways)))
            for kind, turn, flip, at in ways[0]:
                print("    %-13s turn %d flip %d at %s %s" % (kind, turn, flip, number(at[0]), number(at[1])))


if __name__ == "__main__":
    main()
