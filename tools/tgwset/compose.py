# SPDX-License-Identifier: MIT
"""Figures composed by program, for design.py: pieces attached to the ones
already placed at shared corners, and figures made of two blocks that the
search fills, set side by side in every way that makes them touch.

Placements are (kind, turn, flip, at) as design.place takes them, in lattice
numbers; geometry below works on them as plain floating-point polygons in
units of the small triangle's leg."""

import math

import design
from design import Piece, place, value

TOLERANCE = 1e-6


def polygon(placement):
    kind, turn, flip, at = placement
    return [(value(x), value(y)) for (x, y) in place(kind, turn, flip, at)]


def signed_area(poly):
    return sum(p[0] * q[1] - q[0] * p[1] for p, q in zip(poly, poly[1:] + poly[:1])) / 2


def ccw(poly):
    return poly if signed_area(poly) > 0 else list(reversed(poly))


def clip(subject, a, b):
    """The part of a polygon on the left of the directed line a -> b."""

    def side(p):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])

    out = []
    for i, p in enumerate(subject):
        q = subject[(i + 1) % len(subject)]
        sp, sq = side(p), side(q)
        if sp >= 0:
            out.append(p)
        if (sp >= 0) != (sq >= 0):
            t = sp / (sp - sq)
            out.append((p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])))
    return out


def overlap(p, q):
    """Area common to two convex polygons."""
    p, q = ccw(p), ccw(q)
    for i in range(len(q)):
        if len(p) < 3:
            return 0.0
        p = clip(p, q[i], q[(i + 1) % len(q)])
    return abs(signed_area(p)) if len(p) >= 3 else 0.0


def fits(polys, new):
    return all(overlap(p, new) <= TOLERANCE for p in polys)


def touch(p, q):
    """Two polygons share at least a point."""
    def seg_dist(a, b, c):
        dx, dy = b[0] - a[0], b[1] - a[1]
        t = max(0.0, min(1.0, ((c[0] - a[0]) * dx + (c[1] - a[1]) * dy) / (dx * dx + dy * dy)))
        return math.hypot(c[0] - a[0] - t * dx, c[1] - a[1] - t * dy)

    for i in range(len(p)):
        for j in range(len(q)):
            if seg_dist(p[i], p[(i + 1) % len(p)], q[j]) < 1e-6 or seg_dist(q[j], q[(j + 1) % len(q)], p[i]) < 1e-6:
                return True
    return False


def connected(polys):
    seen = {0}
    grow = [0]
    while grow:
        i = grow.pop()
        for j in range(len(polys)):
            if j not in seen and touch(polys[i], polys[j]):
                seen.add(j)
                grow.append(j)
    return len(seen) == len(polys)


def valid(placements):
    polys = [polygon(p) for p in placements]
    for i in range(len(polys)):
        if not fits(polys[:i], polys[i]):
            return False
    return connected(polys)


# ------------------------------------------------------------- invariants --
# The moment invariants of the figure's region (Hu's seven, the seventh by
# its size only) stay the same under a move, a turn and a mirror; rounded,
# they tell figures apart.

STRANG_FIX = [(-27 / 48, (1 / 3, 1 / 3, 1 / 3))] + [
    (25 / 48, w) for w in ((0.6, 0.2, 0.2), (0.2, 0.6, 0.2), (0.2, 0.2, 0.6))
]


def moments(polys, centre=(0.0, 0.0)):
    m = {}
    for poly in polys:
        for i in range(1, len(poly) - 1):
            a, b, c = poly[0], poly[i], poly[i + 1]
            area = abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2
            for weight, (u, v, w) in STRANG_FIX:
                x = u * a[0] + v * b[0] + w * c[0] - centre[0]
                y = u * a[1] + v * b[1] + w * c[1] - centre[1]
                for p in range(4):
                    for q in range(4 - p):
                        m[p, q] = m.get((p, q), 0.0) + weight * area * x ** p * y ** q
    return m


def signature(placements):
    polys = [polygon(p) for p in placements]
    raw = moments(polys)
    centre = (raw[1, 0] / raw[0, 0], raw[0, 1] / raw[0, 0])
    m = moments(polys, centre)
    n = {k: v / m[0, 0] ** (1 + sum(k) / 2) for k, v in m.items()}
    a, b, c, d = n[3, 0], n[2, 1], n[1, 2], n[0, 3]
    hu = [
        n[2, 0] + n[0, 2],
        (n[2, 0] - n[0, 2]) ** 2 + 4 * n[1, 1] ** 2,
        (a - 3 * c) ** 2 + (3 * b - d) ** 2,
        (a + c) ** 2 + (b + d) ** 2,
        (a - 3 * c) * (a + c) * ((a + c) ** 2 - 3 * (b + d) ** 2)
        + (3 * b - d) * (b + d) * (3 * (a + c) ** 2 - (b + d) ** 2),
        (n[2, 0] - n[0, 2]) * ((a + c) ** 2 - (b + d) ** 2) + 4 * n[1, 1] * (a + c) * (b + d),
        abs((3 * b - d) * (a + c) * ((a + c) ** 2 - 3 * (b + d) ** 2)
            - (a - 3 * c) * (b + d) * (3 * (a + c) ** 2 - (b + d) ** 2)),
    ]
    return tuple(round(h * 1e7) for h in hu)


# Figures left out as near copies of others, by signature.
BANNED = set()


class Catalogue:
    """Figures kept once each, across every set."""

    def __init__(self):
        self.seen = set()

    def new(self, placements):
        key = signature(placements)
        if key in self.seen or key in BANNED:
            return False
        self.seen.add(key)
        return True


# ---------------------------------------------------------------- attach --


def attachments(placed, kind, anchor):
    """Every placement of a piece of this kind with a corner at the anchor
    that overlaps none of the placed pieces."""
    polys = [polygon(p) for p in placed]
    out = []
    seen = set()
    for turn in range(8):
        for flip in range(2):
            base = place(kind, turn, flip, design.P(0, 0))
            for corner in base:
                at = design.sub(anchor, corner)
                key = tuple(sorted(place(kind, turn, flip, at)))
                if key in seen:
                    continue
                seen.add(key)
                cand = (kind, turn, flip, at)
                if fits(polys, polygon(cand)):
                    out.append(cand)
    return out


def centroid(placement):
    poly = polygon(placement)
    return (sum(p[0] for p in poly) / len(poly), sum(p[1] for p in poly) / len(poly))


def pieces(placements):
    return [Piece(k, t, f, at) for (k, t, f, at) in placements]


def size(placements):
    pts = [p for pl in placements for p in polygon(pl)]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return max(xs) - min(xs), max(ys) - min(ys)


def fits_board(placements):
    w, h = size(placements)
    return w * design.UNIT <= design.RIGHT - design.LEFT - 2 and h * design.UNIT <= design.BOTTOM - design.TOP - 2


# ---------------------------------------------------------------- blocks --
# A block is a polygon on the unit grid filled by some of the pieces.


def images(poly):
    """The polygon in its eight grid turns and mirrors, each moved to start
    at 0 0, without repeats."""
    out = []
    seen = set()
    for mirror in (False, True):
        for turn in range(4):
            pts = [(-x, y) if mirror else (x, y) for (x, y) in poly]
            for _ in range(turn):
                pts = [(-y, x) for (x, y) in pts]
            mx, my = min(p[0] for p in pts), min(p[1] for p in pts)
            pts = [(x - mx, y - my) for (x, y) in pts]
            key = frozenset(design.quarters_of_polygon(pts))
            if key not in seen:
                seen.add(key)
                out.append(pts)
    return out


def fill(poly, pool):
    """One way the pool's pieces cover the polygon, or None."""
    for tiling in design.tilings(design.quarters_of_polygon(poly), pool):
        return tiling
    return None


def shifted(tiling, dx, dy):
    return [(k, t, f, design.P(x + dx, y + dy)) for (k, t, f, (x, y)) in tiling]


def as_placements(tiling):
    return [(k, t, f, design.P(x, y)) for (k, t, f, (x, y)) in tiling]


def contact(qa, qb):
    """Length of the boundary two sets of quarter cells share."""
    length = 0.0
    for (x, y, q) in qb:
        # Across the cell's diagonals to the quarters beside it.
        for r in ((q + 1) % 4, (q + 3) % 4):
            if (x, y, r) in qa:
                length += math.sqrt(0.5)
        across = {0: (x, y - 1, 2), 1: (x + 1, y, 3), 2: (x, y + 1, 0), 3: (x - 1, y, 1)}[q]
        if across in qa:
            length += 1.0
    return length


def side_by_side(block_a, block_b, min_contact=1.0):
    """Every way to set block b against block a: (dx, dy, placements, contact)
    for each offset at which they touch along at least min_contact units and
    do not overlap. Blocks are (polygon, tiling)."""
    pa, ta = block_a
    pb, tb = block_b
    qa = design.quarters_of_polygon(pa)
    qb = design.quarters_of_polygon(pb)
    wa, ha = max(p[0] for p in pa), max(p[1] for p in pa)
    wb, hb = max(p[0] for p in pb), max(p[1] for p in pb)
    out = []
    for dx in range(-wb, wa + 1):
        for dy in range(-hb, ha + 1):
            moved = {(x + dx, y + dy, q) for (x, y, q) in qb}
            if moved & qa:
                continue
            c = contact(qa, moved)
            if c + 1e-9 >= min_contact:
                out.append((dx, dy, as_placements(ta) + shifted(tb, dx, dy), c))
    return out


def turned(placements, turn):
    """The placements turned clockwise by turn eighths about the origin."""
    return [(k, (t + turn) % 8, f, design.turn_point(at, turn)) for (k, t, f, at) in placements]


def moved(placements, by):
    return [(k, t, f, design.add(at, by)) for (k, t, f, at) in placements]


def shared_edge(polys_a, polys_b):
    """Length of boundary the pieces of a share with the pieces of b."""
    total = 0.0
    for p in polys_a:
        for q in polys_b:
            for i in range(len(p)):
                a, b = p[i], p[(i + 1) % len(p)]
                dx, dy = b[0] - a[0], b[1] - a[1]
                length = math.hypot(dx, dy)
                ux, uy = dx / length, dy / length
                for j in range(len(q)):
                    c, d = q[j], q[(j + 1) % len(q)]
                    # Both ends of c-d on the line of a-b.
                    if abs(ux * (c[1] - a[1]) - uy * (c[0] - a[0])) > 1e-6:
                        continue
                    if abs(ux * (d[1] - a[1]) - uy * (d[0] - a[0])) > 1e-6:
                        continue
                    s, t = sorted(((c[0] - a[0]) * ux + (c[1] - a[1]) * uy, (d[0] - a[0]) * ux + (d[1] - a[1]) * uy))
                    total += max(0.0, min(t, length) - max(s, 0.0))
    return total


def against(fixed, loose, min_contact):
    """Every move of the loose placements that puts one of its corners on a
    corner of the fixed ones, overlaps nothing and shares at least
    min_contact units of edge: (placements, contact)."""
    fixed_polys = [polygon(p) for p in fixed]
    corners_a = {v for p in fixed for v in place(*p)}
    corners_b = {v for p in loose for v in place(*p)}
    out = []
    seen = set()
    for a in corners_a:
        for b in corners_b:
            by = design.sub(a, b)
            if by in seen:
                continue
            seen.add(by)
            cand = moved(loose, by)
            polys = [polygon(p) for p in cand]
            if not all(fits(fixed_polys, q) for q in polys):
                continue
            c = shared_edge(fixed_polys, polys)
            if c + 1e-9 >= min_contact:
                out.append((fixed + cand, c))
    return out


# -------------------------------------------------------------- polyforms --
# Figures of pieces laid edge to edge on the unit grid, at random: each new
# piece shares at least a unit of edge with those before it. The outline is
# measured in unit steps along the grid's lines and diagonals.

WORDS = {
    4: "Four", 5: "Five", 6: "Six", 7: "Seven", 8: "Eight", 9: "Nine", 10: "Ten", 11: "Eleven",
    12: "Twelve", 13: "Thirteen", 14: "Fourteen", 15: "Fifteen", 16: "Sixteen", 17: "Seventeen",
    18: "Eighteen", 19: "Nineteen", 20: "Twenty", 21: "Twenty-one", 22: "Twenty-two",
}
COUNTS = {1: "one", 2: "two", 3: "three", 4: "four", 5: "five", 6: "six", 7: "seven", 8: "eight"}


def on_grid(placement):
    return all(x[1] == 0 and y[1] == 0 for (x, y) in place(*placement))


def grid_corners(placement):
    return [(x[0], y[0]) for (x, y) in place(*placement)]


def unit_steps(corners):
    """The polygon's edges cut into unit steps, each a pair of grid points."""
    out = []
    for i, p in enumerate(corners):
        q = corners[(i + 1) % len(corners)]
        dx, dy = q[0] - p[0], q[1] - p[1]
        n = max(abs(dx), abs(dy))
        sx, sy = (dx > 0) - (dx < 0), (dy > 0) - (dy < 0)
        for k in range(n):
            a = (p[0] + k * sx, p[1] + k * sy)
            b = (a[0] + sx, a[1] + sy)
            out.append(frozenset((a, b)))
    return out


def step_length(step):
    a, b = tuple(step)
    return math.sqrt(2) if a[0] != b[0] and a[1] != b[1] else 1.0


def outline_steps(placements):
    count = {}
    for p in placements:
        for s in unit_steps(grid_corners(p)):
            count[s] = count.get(s, 0) + 1
    return {s for s, n in count.items() if n == 1}


def given_away(placements):
    """Pieces with more than half their edge on the outline."""
    outline = outline_steps(placements)
    n = 0
    for p in placements:
        steps = unit_steps(grid_corners(p))
        out = sum(step_length(s) for s in steps if s in outline)
        n += out > sum(step_length(s) for s in steps) / 2
    return n


def loops(steps):
    """The outline's closed loops, each a list of grid points in order."""
    ends = {}
    for s in steps:
        a, b = tuple(s)
        ends.setdefault(a, []).append(b)
        ends.setdefault(b, []).append(a)
    left = set(steps)
    out = []
    while left:
        start = next(iter(left))
        a, b = tuple(start)
        left.discard(start)
        loop = [a, b]
        while True:
            here, before = loop[-1], loop[-2]
            options = [c for c in ends[here] if frozenset((here, c)) in left]
            if not options:
                break
            # At a point where the outline touches itself, go straight on if
            # possible, else take the sharpest turn: loops stay simple.
            d0 = (here[0] - before[0], here[1] - before[1])
            options.sort(key=lambda c: (c[0] - here[0], c[1] - here[1]) != d0)
            nxt = options[0]
            left.discard(frozenset((here, nxt)))
            if nxt == loop[0]:
                break
            loop.append(nxt)
        out.append(loop)
    return out


def corners_of(loop):
    n = len(loop)
    out = []
    for i in range(n):
        a, b, c = loop[i - 1], loop[i], loop[(i + 1) % n]
        d1 = (b[0] - a[0], b[1] - a[1])
        d2 = (c[0] - b[0], c[1] - b[1])
        if d1 != d2:
            out.append(b)
    return out


def convex_corners(loop):
    """Corners that turn the way the loop runs round."""
    pts = corners_of(loop)
    twice = sum(p[0] * q[1] - q[0] * p[1] for p, q in zip(pts, pts[1:] + pts[:1]))
    way = 1 if twice > 0 else -1
    n = 0
    for i in range(len(pts)):
        a, b, c = pts[i - 1], pts[i], pts[(i + 1) % len(pts)]
        cross = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])
        n += cross * way > 0
    return n


def symmetric(placements):
    qs = set()
    for p in placements:
        qs |= design.quarters_of_polygon(grid_corners(p))

    def normal(cells):
        mx = min(c[0] for c in cells)
        my = min(c[1] for c in cells)
        return frozenset((x - mx, y - my, q) for (x, y, q) in cells)

    base = normal(qs)
    # Mirror left to right: cell x -> -x, quarters left and right swap.
    mirror_q = {0: 0, 1: 3, 2: 2, 3: 1}
    mirrored = normal({(-x, y, mirror_q[q]) for (x, y, q) in qs})
    flipped = normal({(x, -y, {0: 2, 1: 1, 2: 0, 3: 3}[q]) for (x, y, q) in qs})
    return base == mirrored or base == flipped


def describe(placements):
    """A name from the outline: its sides, its size on the grid, its inner
    corners and holes, and whether it is symmetric."""
    steps = outline_steps(placements)
    rings = loops(steps)
    outer = max(rings, key=len)
    sides = len(corners_of(outer))
    pts = [c for p in placements for c in grid_corners(p)]
    w = max(x for x, _ in pts) - min(x for x, _ in pts)
    h = max(y for _, y in pts) - min(y for _, y in pts)
    if sides not in WORDS:
        return None
    inner = len(corners_of(outer)) - convex_corners(outer)
    if w not in COUNTS or h not in COUNTS:
        return None
    name = "%s-sided figure, %s by %s" % (WORDS[sides], COUNTS[w], COUNTS[h])
    if inner:
        name += ", %s inner corner%s" % (COUNTS.get(inner, str(inner)), "" if inner == 1 else "s")
    holes = len(rings) - 1
    if holes:
        name += ", with %s hole%s" % ("a" if holes == 1 else COUNTS.get(holes, str(holes)), "" if holes == 1 else "s")
    if symmetric(placements):
        name += ", symmetric"
    return name


def polyform(rng):
    """Seven pieces laid edge to edge on the grid at random, or None."""
    kinds = ["large", "large", "medium", "parallelogram", "small", "small", "square"]
    rng.shuffle(kinds)
    first = kinds[0]
    options = [(first, t, f, design.P(0, 0)) for t in range(8) for f in range(2)]
    options = [o for o in options if on_grid(o)]
    placed = [rng.choice(options)]
    for kind in kinds[1:]:
        anchors = {v for p in placed for v in place(*p)}
        cands = []
        for a in sorted(anchors):
            for c in attachments(placed, kind, a):
                if on_grid(c) and shared_edge([polygon(p) for p in placed], [polygon(c)]) >= 1 - 1e-9:
                    cands.append(c)
        if not cands:
            return None
        placed.append(rng.choice(cands))
    return placed
