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
