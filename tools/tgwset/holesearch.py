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

--any-position proves more for the 3 by 3 square: that no tiling exists
with the pieces anywhere, each piece in any turn (the half-unit lattice, the
lattice of a + b*h, h = sqrt(2)/2, or any other place). A piece with an edge on
the outline has that edge along an axis, so 1 or 2 units long (the other
pieces' edges along the axes are sqrt(2) multiples, which never add up to
3 with them), and the edges along a side start at a corner: the pieces on
the outline lie on the unit grid. Every way of covering the outline so is
tried; where the region they leave reaches the outline, the other pieces
must fill the angle left there exactly with corners of theirs, or the hole
would touch the outline. No way is found.

Usage: holesearch.py [SQUARE...]      (default: 3 3.5 4 d5 d6)
       holesearch.py --any-position
  SQUARE   3 (3 by 3 units), 3.5, or d6 (a square on its corner, diagonals
           6 units); d4 is the classic square, for a check: 64 tilings
Prints each tiling as its hole's corners and the pieces' placements, in
units (kind, turn, flip and the reference vertex, as design.py places them).
"""

import itertools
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


# ------------------------------------------------ the 3 by 3, any position --
SIDE = 3


def border_covers():
    """Every way pieces on the unit grid cover the quarters along the 3 by 3
    square's outline, with the pieces left over: (placements, quarters they
    leave, pieces left)."""
    cells = design.quarters_of_polygon([(0, 0), (SIDE, 0), (SIDE, SIDE), (0, SIDE)])

    def on_outline(c):
        x, y, q = c
        return (q, y) == (0, 0) or (q, y) == (2, SIDE - 1) or (q, x) == (3, 0) or (q, x) == (1, SIDE - 1)

    border = [c for c in cells if on_outline(c)]
    rest = [c for c in cells if not on_outline(c)]
    shapes = {(k, t, f): qs for k in design.ORDER for t, f, qs in design.ORIENTATIONS[k]}
    for counts in itertools.product(*[range(design.POOL[k] + 1) for k in design.ORDER]):
        pool = {k: n for k, n in zip(design.ORDER, counts) if n}
        left = [k for k, n in zip(design.ORDER, counts) for _ in range(design.POOL[k] - n)]
        for tiling in design.tilings(border, pool, rest):
            covered = {(x + a, y + b, c) for k, t, f, (x, y) in tiling for a, b, c in shapes[k, t, f]}
            yield tiling, cells - covered, left


def quarter_corners(c):
    x, y, q = c
    a, b = {0: ((x, y), (x + 1, y)), 1: ((x + 1, y), (x + 1, y + 1)), 2: ((x + 1, y + 1), (x, y + 1)), 3: ((x, y + 1), (x, y))}[q]
    return [a, b, (x + 0.5, y + 0.5)]


def in_quarters(quarters, x, y):
    cx, cy = math.floor(x), math.floor(y)
    dx, dy = x - cx, y - cy
    if dy <= dx and dy <= 1 - dx:
        q = 0
    elif dy >= dx and dy >= 1 - dx:
        q = 2
    else:
        q = 1 if dx > 0.5 else 3
    return (cx, cy, q) in quarters


def octants(inside, point):
    """The eighths of the turn around a point that a region covers there
    (every edge here runs at a multiple of 45 degrees)."""
    out = set()
    for k in range(8):
        angle = math.radians(22.5 + 45 * k)
        if inside(point[0] + 1e-4 * math.cos(angle), point[1] + 1e-4 * math.sin(angle)):
            out.add(k)
    return frozenset(out)


def corners_at(kind, point, region):
    """Every placement of a piece with a corner at a whole point, inside the
    region (unit-grid quarters), in any of its sixteen turns and mirrors."""
    pieces = []
    for turn in range(8):
        for flip in range(2):
            for v in design.place(kind, turn, flip, design.P(0, 0)):
                placed = (kind, turn, flip, design.sub(design.P(*point), v))
                poly = compose.polygon(placed)
                within = sum(compose.overlap(poly, quarter_corners(c)) for c in region)
                if abs(within - abs(compose.signed_area(poly))) < 1e-6:
                    pieces.append(placed)
    return pieces


def angles_filled(region, left):
    """The ways the pieces left fill, with their corners, every angle at
    which the region reaches the outline."""
    points = {p for c in region for p in quarter_corners(c) if p[0] in (0, SIDE) or p[1] in (0, SIDE)}
    angles = {p: octants(lambda x, y: in_quarters(region, x, y), p) for p in points}
    choices = [[None] + [pl for p in angles for pl in corners_at(kind, p, region)] for kind in left]
    ways = []
    for choice in itertools.product(*choices):
        polys = [compose.polygon(pl) for pl in choice if pl]
        if any(compose.overlap(a, b) > 1e-6 for a, b in itertools.combinations(polys, 2)):
            continue
        if all(frozenset().union(*[octants(lambda x, y, q=q: design.inside(q, x, y), p) for q in polys]) == angle
               for p, angle in angles.items()):
            ways.append([pl for pl in choice if pl])
    return ways


def any_position():
    """The number of ways to cover the outline, and those whose angles the
    pieces left can fill, with a way to fill them."""
    count, fillable, judged = 0, [], {}
    for border, region, left in border_covers():
        count += 1
        key = (frozenset(region), tuple(left))
        if key not in judged:
            judged[key] = angles_filled(region, left)
        fillable += [(border, inner) for inner in judged[key]]
    return count, fillable


def number(f):
    return str(int(f)) if f.denominator == 1 else "%g" % float(f)


def main():
    if sys.argv[1:] == ["--any-position"]:
        covers, fillable = any_position()
        print("3 by 3: %d ways to cover the outline, %d with every angle at it filled" % (covers, len(fillable)))
        for border, inner in fillable:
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
