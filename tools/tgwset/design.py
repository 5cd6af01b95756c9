#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Designs the puzzle sets and writes their sources, data/*.src.

Each figure is drawn here as one or more outlines on the unit grid (the unit
is the small triangle's leg), and a small exact-cover search finds where the
seven pieces go. `tgwset check` then judges the result.

An outline is a picture, one character a unit cell, top row first:

    #  a full cell          F  its upper-left half     7  its upper-right half
    .  an empty cell        L  its lower-left half     J  its lower-right half

(the letter's corner is the half that is filled); + f r l j mark a cell or
half (F 7 L J) that the pieces may cover or leave, for the search to choose.
A figure whose parts stand
at 45 degrees to each other is made of several outlines, each turned by a
multiple of 45 degrees and moved to its place, or of pieces placed by hand.

Usage: design.py [--draft] TGWSET DIR   (writes DIR/NAME.src for every set)
  TGWSET   the tgwset program, which finds the near copies to leave out
  --draft  write what could be placed even when some figures cannot

Then, for each set: tgwset build data/NAME.src data/NAME.gdb, and at the end
tgwset check data/*.gdb
"""

import math
import os
import re
import sys

H = math.sqrt(0.5)

# ---------------------------------------------------------------- lattice --
# A lattice number is a pair (a, b) meaning a + b*h, h = sqrt(2)/2; a point
# is a pair of them. The pieces and their turns are those of tgwset.


def lat(text):
    """Reads '3', '-2', '4h', '1+3h', '-1-h' (as the tool does)."""
    if isinstance(text, int):
        return (text, 0)
    text = text.replace(" ", "")
    a = b = 0
    i = 0
    terms = []
    while i < len(text):
        j = i + 1
        while j < len(text) and text[j] not in "+-":
            j += 1
        terms.append(text[i:j])
        i = j
    for t in terms:
        sign = -1 if t.startswith("-") else 1
        t = t.lstrip("+-")
        if t.endswith("h"):
            b += sign * (int(t[:-1]) if t[:-1] else 1)
        else:
            a += sign * int(t)
    return (a, b)


def lat_text(n):
    a, b = n
    if b == 0:
        return str(a)
    s = str(a) if a else ""
    if b < 0:
        s += "-"
    elif a:
        s += "+"
    if abs(b) != 1:
        s += str(abs(b))
    return s + "h"


def value(n):
    return n[0] + n[1] * H


def add(p, q):
    return ((p[0][0] + q[0][0], p[0][1] + q[0][1]), (p[1][0] + q[1][0], p[1][1] + q[1][1]))


def times_h(n):
    a, b = n
    assert b % 2 == 0, n
    return (b // 2, a)


def turn_eighth(p):
    (a1, b1), (a2, b2) = p
    return (times_h((a1 - a2, b1 - b2)), times_h((a1 + a2, b1 + b2)))


def turn_point(p, turn):
    for _ in range(turn % 8):
        p = turn_eighth(p)
    return p


def P(x, y):
    return ((x, 0), (y, 0))


KINDS = {
    "large": [P(0, 0), P(2, 0), P(0, 2)],
    "medium": [P(0, 0), ((0, 2), (0, 0)), ((0, 0), (0, 2))],
    "parallelogram": [P(0, 0), P(1, 0), P(2, 1), P(1, 1)],
    "small": [P(0, 0), P(1, 0), P(0, 1)],
    "square": [P(0, 0), P(1, 0), P(1, 1), P(0, 1)],
}
POOL = {"large": 2, "medium": 1, "parallelogram": 1, "small": 2, "square": 1}
ORDER = ["large", "medium", "parallelogram", "small", "square"]


def place(kind, turn, flip, at):
    out = []
    for (x, y) in KINDS[kind]:
        if flip:
            x = (-x[0], -x[1])
        out.append(add(turn_point((x, y), turn), at))
    return out


# ------------------------------------------------------------------ grid --
# Cells are split by both diagonals into four quarters: 0 top, 1 right,
# 2 bottom, 3 left (y grows downward).
CENTRE = {0: (0.5, 1 / 6), 1: (5 / 6, 0.5), 2: (0.5, 5 / 6), 3: (1 / 6, 0.5)}
HALVES = {"#": (0, 1, 2, 3), "F": (0, 3), "7": (0, 1), "L": (2, 3), "J": (1, 2)}
# Cells the pieces may cover or leave: + a cell, f r l j its halves as F 7 L J.
OPTIONAL = {"+": (0, 1, 2, 3), "f": (0, 3), "r": (0, 1), "l": (2, 3), "j": (1, 2)}


def inside(poly, x, y):
    """Point strictly inside a simple polygon (even-odd rule)."""
    n = len(poly)
    c = False
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            t = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
            if t > x:
                c = not c
    return c


def quarters_of_polygon(poly):
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    out = set()
    for cx in range(math.floor(min(xs)), math.ceil(max(xs))):
        for cy in range(math.floor(min(ys)), math.ceil(max(ys))):
            for q, (dx, dy) in CENTRE.items():
                if inside(poly, cx + dx, cy + dy):
                    out.add((cx, cy, q))
    return out


def quarters_of_picture(picture, optional=False):
    lines = [l for l in picture.split("\n")]
    while lines and not lines[0].strip():
        lines.pop(0)
    while lines and not lines[-1].strip():
        lines.pop()
    indent = min(len(l) - len(l.lstrip()) for l in lines if l.strip())
    out = set()
    for y, line in enumerate(lines):
        for x, ch in enumerate(line[indent:]):
            if ch in HALVES and not optional:
                for q in HALVES[ch]:
                    out.add((x, y, q))
            elif ch in OPTIONAL and optional:
                for q in OPTIONAL[ch]:
                    out.add((x, y, q))
            elif ch not in ". " and ch not in HALVES and ch not in OPTIONAL:
                raise ValueError("unknown character %r in picture" % ch)
    return out


def grid_orientations():
    """Every placement of every kind whose corners are whole grid points:
    (kind, turn, flip, quarters relative to the reference vertex)."""
    result = {}
    for kind in ORDER:
        seen = set()
        result[kind] = []
        for turn in range(8):
            for flip in range(2):
                verts = place(kind, turn, flip, P(0, 0))
                if any(v[0][1] or v[1][1] for v in verts):
                    continue
                poly = [(v[0][0], v[1][0]) for v in verts]
                qs = frozenset(quarters_of_polygon(poly))
                if qs in seen:
                    continue
                seen.add(qs)
                result[kind].append((turn, flip, sorted(qs)))
    return result


ORIENTATIONS = grid_orientations()
AREA = {k: len(ORIENTATIONS[k][0][2]) for k in ORDER}  # in quarters


def tilings(target, pool, optional=frozenset()):
    """Yields lists of (kind, turn, flip, (x, y)) that cover the target
    quarters exactly, and may cover optional ones, with all the pieces of the
    pool (a dict kind -> count)."""
    target = frozenset(target)
    allowed = target | frozenset(optional)
    total = sum(AREA[k] * n for k, n in pool.items())
    use_all = bool(optional)  # with optional cells, the pool is the part's own
    if total < len(target) or (use_all and total > len(allowed)):
        return
    order = sorted(target, key=lambda c: (c[1], c[0], c[2]))
    spare = sorted(allowed - target, key=lambda c: (c[1], c[0], c[2]))
    covered = set()
    chosen = []
    left = dict(pool)

    def fits(kind, cell):
        cx, cy, q = cell
        for turn, flip, qs in ORIENTATIONS[kind]:
            for (dx, dy, dq) in qs:
                if dq != q:
                    continue
                ox, oy = cx - dx, cy - dy
                cells = [(ox + a, oy + b, c) for (a, b, c) in qs]
                if all(c in allowed and c not in covered for c in cells):
                    yield turn, flip, (ox, oy), cells

    def place(cell, go_on):
        """Every way a piece still left covers cell, each followed by go_on."""
        for kind in ORDER:
            if not left.get(kind):
                continue
            for turn, flip, pos, cells in fits(kind, cell):
                covered.update(cells)
                left[kind] -= 1
                chosen.append((kind, turn, flip, pos))
                yield from go_on()
                chosen.pop()
                left[kind] += 1
                covered.difference_update(cells)

    def search(index, spare_index):
        while index < len(order) and order[index] in covered:
            index += 1
        if index < len(order):
            yield from place(order[index], lambda: search(index + 1, spare_index))
            return
        if not use_all or not any(left.values()):
            yield list(chosen)
            return
        # The rest of the pieces go on optional cells, in order of the cells.
        while spare_index < len(spare) and spare[spare_index] in covered:
            spare_index += 1
        if spare_index == len(spare):
            return
        yield from place(spare[spare_index], lambda: search(index, spare_index + 1))
        yield from search(index, spare_index + 1)  # or leave this cell empty

    yield from search(0, 0)


# --------------------------------------------------------------- figures --


class Outline:
    """Part of a figure to be covered by the search: a picture or a polygon
    on the grid, turned by `turn` eighths about the grid origin, mirrored
    first when `mirror`, then moved by `at` (lattice numbers)."""

    def __init__(self, picture=None, polygon=None, turn=0, at=(0, 0), mirror=False, use=None):
        self.picture = picture
        self.polygon = polygon
        self.quarters = quarters_of_picture(picture) if picture else quarters_of_polygon(polygon)
        self.optional = quarters_of_picture(picture, optional=True) if picture else set()
        self.turn = turn
        self.at = (lat(at[0]), lat(at[1]))
        self.mirror = mirror
        self.use = use  # optional dict: just these pieces

    def transform(self, kind, turn, flip, pos):
        ref = P(*pos)
        if self.mirror:
            ref = ((-ref[0][0], -ref[0][1]), ref[1])
            turn, flip = -turn % 8, 1 - flip
        ref = turn_point(ref, self.turn)
        return (kind, (turn + self.turn) % 8, flip, add(ref, self.at))


class Piece:
    """A piece placed by hand."""

    def __init__(self, kind, turn, flip, at):
        self.kind, self.turn, self.flip = kind, turn, flip
        self.at = at if isinstance(at[0], tuple) else (lat(at[0]), lat(at[1]))


class Figure:
    def __init__(self, group, name, parts, note="", composed=False):
        self.group, self.name, self.parts, self.note = group, name, parts, note
        self.composed = composed  # made by program, not drawn


def pt(x, y):
    """A lattice point from two lattice numbers ('1+h', 2, ...)."""
    return (lat(x), lat(y))


def sub(p, q):
    return ((p[0][0] - q[0][0], p[0][1] - q[0][1]), (p[1][0] - q[1][0], p[1][1] - q[1][1]))


DIRECTIONS = ["E", "SE", "S", "SW", "W", "NW", "N", "NE"]  # clockwise on the screen
LENGTHS = {"1": (1, 0), "r": (0, 2), "2": (2, 0), "2r": (0, 4), "3": (3, 0), "3r": (0, 6), "4": (4, 0)}


def step(point, direction, length="1"):
    """The point `length` away in a compass direction (S is down the screen);
    lengths are '1', 'r' (sqrt 2), '2', '2r' (2 sqrt 2) or a lattice number."""
    n = LENGTHS[length] if isinstance(length, str) and length in LENGTHS else lat(length)
    d = DIRECTIONS.index(direction)
    if d % 2 == 0:
        dx, dy = {0: (1, 0), 2: (0, 1), 4: (-1, 0), 6: (0, -1)}[d]
        move = ((dx * n[0], dx * n[1]), (dy * n[0], dy * n[1]))
    else:
        dx, dy = {1: (1, 1), 3: (-1, 1), 5: (-1, -1), 7: (1, -1)}[d]
        m = times_h(n)
        move = ((dx * m[0], dx * m[1]), (dy * m[0], dy * m[1]))
    return add(point, move)


class Build:
    """Pieces placed by hand by a corner and the directions of its edges:

        tri(kind, P, "S", "E")   triangle with its right angle at P, legs S and E
        square(P, "S", "E")      square with a corner at P, sides S and E
        para(P, "E", "SE")       parallelogram with a corner at P, its short
                                 side E and its long side SE (45 degrees apart:
                                 the sharp corner; 135: the blunt one)

    Points are pt(x, y) or ("1+h", 2); step() walks from one to the next and
    v(i, j) is vertex j of piece i."""

    def __init__(self):
        self.placed = []

    def _put(self, kind, turn, flip, point, vertex):
        if not isinstance(point[0], tuple):
            point = pt(*point)
        offset = place(kind, turn % 8, flip, P(0, 0))[vertex]
        self.placed.append(Piece(kind, turn % 8, flip, sub(point, offset)))
        return len(self.placed) - 1

    def tri(self, kind, point, leg1, leg2):
        a, b = DIRECTIONS.index(leg1), DIRECTIONS.index(leg2)
        if (b - a) % 8 == 2:
            return self._put(kind, a, 0, point, 0)
        if (a - b) % 8 == 2:
            return self._put(kind, b, 0, point, 0)
        raise ValueError("legs %s and %s are not square" % (leg1, leg2))

    def square(self, point, side1, side2):
        a, b = DIRECTIONS.index(side1), DIRECTIONS.index(side2)
        if (b - a) % 8 == 2:
            return self._put("square", a, 0, point, 0)
        if (a - b) % 8 == 2:
            return self._put("square", b, 0, point, 0)
        raise ValueError("sides %s and %s are not square" % (side1, side2))

    def para(self, point, short, long):
        s, l = DIRECTIONS.index(short), DIRECTIONS.index(long)
        if (l - s) % 8 == 1:
            return self._put("parallelogram", s, 0, point, 0)
        if (s - l) % 8 == 1:
            return self._put("parallelogram", s - 4, 1, point, 0)
        if (l - s) % 8 == 5:
            return self._put("parallelogram", s - 4, 0, point, 1)
        if (s - l) % 8 == 5:
            return self._put("parallelogram", s, 1, point, 1)
        raise ValueError("sides %s and %s do not meet at 45 or 135 degrees" % (short, long))

    def at(self, kind, *vertices):
        """The piece whose corners are exactly these points (any order)."""
        want = sorted(v if isinstance(v[0], tuple) else pt(*v) for v in vertices)
        for turn in range(8):
            for flip in range(2):
                base = place(kind, turn, flip, P(0, 0))
                for corner in want:
                    at = sub(corner, base[0])
                    if sorted(place(kind, turn, flip, at)) == want:
                        self.placed.append(Piece(kind, turn, flip, at))
                        return len(self.placed) - 1
        raise ValueError("no %s has the corners %s" % (kind, vertices))

    def v(self, i, j):
        p = self.placed[i]
        return place(p.kind, p.turn, p.flip, p.at)[j]

    def parts(self):
        return list(self.placed)


def solve(figure):
    pool = dict(POOL)
    fixed = []
    for part in figure.parts:
        if isinstance(part, Piece):
            pool[part.kind] -= 1
            assert pool[part.kind] >= 0, (figure.name, "too many", part.kind)
            fixed.append((part.kind, part.turn, part.flip, part.at))
    outlines = [p for p in figure.parts if isinstance(p, Outline)]

    def over(i, pool):
        if i == len(outlines):
            if not any(pool.values()):
                yield []
            return
        o = outlines[i]
        if o.use and any(pool.get(k, 0) < n for k, n in o.use.items()):
            return
        for tiling in tilings(o.quarters, dict(o.use) if o.use else pool, o.optional):
            rest = dict(pool)
            for (kind, _, _, _) in tiling:
                rest[kind] -= 1
            for more in over(i + 1, rest):
                yield [o.transform(*t) for t in tiling] + more

    for placed in over(0, pool):
        return fixed + placed
    return None


def pixels(pieces):
    pts = []
    for (kind, turn, flip, at) in pieces:
        for v in place(kind, turn, flip, at):
            pts.append((value(v[0]), value(v[1])))
    return pts


def hull(points):
    pts = sorted(set((round(x, 9), round(y, 9)) for x, y in points))

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 1e-9:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 1e-9:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def area(poly):
    return abs(sum(p[0] * q[1] - q[0] * p[1] for p, q in zip(poly, poly[1:] + poly[:1]))) / 2


# Stands in a block for the line of its difficulty, known once it is built.
DIFFICULTY = "# difficulty ?"

# The board's free area for the silhouette and its centre, in pixels.
LEFT, RIGHT, TOP, BOTTOM = 140, 630, 10, 470
UNIT = 50


def source_block(figure, pieces):
    pts = pixels(pieces)
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    width, height = (max(xs) - min(xs)) * UNIT, (max(ys) - min(ys)) * UNIT
    if width > RIGHT - LEFT or height > BOTTOM - TOP:
        raise SystemExit("%s is too large: %.0f x %.0f pixels" % (figure.name, width, height))
    ox = round((LEFT + RIGHT) / 2 - (min(xs) + max(xs)) / 2 * UNIT)
    oy = round((TOP + BOTTOM) / 2 - (min(ys) + max(ys)) / 2 * UNIT)
    ratio = area(hull(pts)) / 8.0
    lines = ['puzzle %s "%s"' % (figure.group, figure.name), DIFFICULTY]
    if figure.note:
        lines.append("# " + figure.note)
    for part in figure.parts:
        if isinstance(part, Outline) and part.picture:
            rows = [r.strip() for r in part.picture.strip().split("\n")]
            turned = " turned %d eighths" % part.turn if part.turn else ""
            lines.append("# outline%s: %s" % (turned, "/".join(rows)))
    lines.append("origin %d %d" % (ox, oy))
    # In the order of the Shape slots: large, large, medium, parallelogram,
    # small, square, small.
    slots = ["large", "large", "medium", "parallelogram", "small", "square", "small"]
    rest = list(pieces)
    slot_order = []
    for kind in slots:
        match = next(p for p in rest if p[0] == kind)
        rest.remove(match)
        slot_order.append(match)
    for (kind, turn, flip, at) in slot_order:
        lines.append(
            "%-13s turn %d flip %d at %s %s" % (kind, turn, flip, lat_text(at[0]), lat_text(at[1]))
        )
    return ratio, "\n".join(lines)


FORMAT = """\
#
# A puzzle starts with `puzzle GROUP "NAME"`, where GROUP says what kind of
# figure it is (convex, animal, person, boat, house, letter, numeral, shape,
# thing). `origin X Y` is the
# pixel position of lattice point 0 0. Each of the seven pieces follows as
#   KIND turn T flip F at X Y
# KIND is large, medium, parallelogram, small or square; there are two large
# and two small triangles. The piece is drawn from its reference vertex, at
# turn 0 and flip 0:
#   triangles      right angle at the reference vertex, legs along +x and +y
#                  (y grows downward); legs 2, sqrt(2) and 1 units
#   square         side 1 along +x, then +y
#   parallelogram  (0,0) (1,0) (2,1) (1,1)
# flip 1 mirrors it left to right, turn T then turns it clockwise on the
# screen by T * 45 degrees about the reference vertex, and X Y places the
# reference vertex. X and Y are lattice numbers a+bh in units of 50 pixels,
# h = sqrt(2)/2: 3, -2h, 1+3h. Puzzles lie within x 140 to 630, y 10 to 470;
# `build` moves each by the fraction of a pixel that leaves the fewest
# white pixels between its pieces.
#
# Order, easy to hard: by the difficulty `tgwset rank` measures, noted
# after each name. A piece is given away when more than half of its edge
# lies on the figure's outline; the difficulty is 10 for each piece not
# given away, 1 for each piece turned by 45 degrees against most of the
# others, and the share of the pieces' edge that lies inside the figure.
# So the pieces given away never grow in number from one puzzle to the
# next. Equal difficulties keep the order in which the figures are drawn.
"""


def header(file, title):
    return (
        "# %s: a puzzle set of Tanglewisp, compiled by `tgwset build` into\n"
        "# data/%s.gdb. Made with tools/tgwset/design.py from the figures of\n"
        "# tools/tgwset/figures.py, library.py, objects.py and people.py; edit\n"
        "# there and run it again.\n" % (title, file)
    ) + FORMAT


def set_source(file, title, figures, draft, catalogue):
    """The source text of a set and its figures' signatures, in order."""
    import compose

    placed = []
    failed = []
    for index, figure in enumerate(figures):
        quarters = sum(len(p.quarters) for p in figure.parts if isinstance(p, Outline))
        quarters += sum(AREA[p.kind] for p in figure.parts if isinstance(p, Piece))
        spare = sum(len(p.optional) for p in figure.parts if isinstance(p, Outline))
        pieces = solve(figure) if quarters <= 32 <= quarters + spare else None
        if not quarters <= 32 <= quarters + spare:
            print("AREA %s: %g units (%g optional), not 8" % (figure.name, quarters / 4, spare / 4), file=sys.stderr)
        if pieces is None:
            failed.append(figure.name)
            continue
        if not compose.valid(pieces):
            failed.append(figure.name + " (not one connected figure)")
            continue
        if not catalogue.new(pieces):
            if compose.signature(pieces) in compose.BANNED:
                continue
            print("SAME SILHOUETTE as an earlier figure: %s (%s)" % (figure.name, file), file=sys.stderr)
            continue
        ratio = area(hull(pixels(pieces))) / 8.0
        placed.append((round(ratio, 6), index, figure, pieces))
    if failed and not draft:
        raise SystemExit("%s: no tiling for: %s" % (file, ", ".join(failed)))
    for name in failed:
        print("NO TILING: " + name, file=sys.stderr)
    placed.sort(key=lambda p: p[1])
    for (_, _, figure, _) in placed:
        if figure.name in NAMES:
            raise SystemExit("%s: a second figure named %s" % (file, figure.name))
        NAMES.add(figure.name)
    kept = [(figure, compose.signature(pieces), source_block(figure, pieces)[1]) for (_, _, figure, pieces) in placed]
    return header(file, title), kept


def text_of(head, kept):
    return head + "".join("\n" + block + "\n" for (_, _, block) in kept)


# The names of the figures placed so far, unique across every set.
NAMES = set()


def generate(draft):
    import compose
    import library

    NAMES.clear()
    catalogue = compose.Catalogue()
    out = []
    for file, title, figures in library.sets():
        head, kept = set_source(file, title, figures, draft, catalogue)
        out.append((file, head, kept))
    return out


NEAR = re.compile(r'^(\S+) record (\d+)(?: "[^"]*")? and (\S+) record (\d+)(?: "[^"]*")?: (?:one silhouette|near copies)')


NICK = re.compile(r"^record (\d+): an outline edge of")
RANK = re.compile(r"^record (\d+): difficulty ([0-9.]+), (.*?)(?: \"|$)")


def judge(tool, sets):
    """Builds the sets with tgwset and asks it for near copies, pairs of
    (file, record) as the sets list them, with a record whose outline has
    too short an edge as a pair of itself, and for each record's
    difficulty."""
    import subprocess
    import tempfile

    with tempfile.TemporaryDirectory() as scratch:
        built = []
        ranks = {}
        nicks = []
        for file, head, kept in sets:
            source = os.path.join(scratch, file + ".src")
            with open(source, "w") as f:
                f.write(text_of(head, kept))
            out = os.path.join(scratch, file + ".gdb")
            subprocess.run([tool, "build", source, out], check=True, stdout=subprocess.DEVNULL)
            built.append(out)
            run = subprocess.run([tool, "check", out], stdout=subprocess.PIPE, text=True)
            for line in run.stdout.splitlines():
                m = NICK.match(line)
                if m:
                    nicks.append((file, int(m.group(1))))
            run = subprocess.run([tool, "rank", out], check=True, stdout=subprocess.PIPE, text=True)
            for line in run.stdout.splitlines():
                m = RANK.match(line)
                ranks[file, int(m.group(1))] = (float(m.group(2)), m.group(3))
        run = subprocess.run([tool, "check"] + built, stdout=subprocess.PIPE, text=True)
    pairs = []
    for line in run.stdout.splitlines():
        m = NEAR.match(line)
        if m:
            pairs.append(((os.path.basename(m.group(1))[:-4], int(m.group(2))), (os.path.basename(m.group(3))[:-4], int(m.group(4)))))
    return pairs + [(where, where) for where in nicks], ranks


def ordered(sets, ranks):
    """The sets easy to hard, each block with its difficulty noted."""
    out = []
    for file, head, kept in sets:
        rows = []
        for r, (figure, key, block) in enumerate(kept):
            score, what = ranks[file, r]
            note = "# difficulty %.3f: %s" % (score, what)
            rows.append((score, r, (figure, key, block.replace(DIFFICULTY, note))))
        rows.sort(key=lambda row: (row[0], row[1]))
        out.append((file, head, [row[2] for row in rows]))
    return out


def main():
    import compose

    draft = "--draft" in sys.argv
    args = [a for a in sys.argv[1:] if a != "--draft"]
    if len(args) != 2:
        raise SystemExit(__doc__)
    tool, folder = args
    # Near copies and outlines with too short an edge are found by tgwset
    # check; of each pair of near copies the composed figure, or else the
    # later one, is left out, and the sets are made again until none is left.
    while True:
        sets = generate(draft)
        figures = {(file, r): k for file, _, kept in sets for r, k in enumerate(kept)}
        pairs, ranks = judge(tool, sets)
        if not pairs:
            break
        order = [file for file, _, _ in sets]

        def rank(where):
            # Composed figures go first, then the later of two drawn ones.
            return (figures[where][0].composed, order.index(where[0]), where[1])

        for pair in pairs:
            loser, other = sorted(pair, key=rank, reverse=True)
            if loser == other and not figures[loser][0].composed:
                print("SHORT EDGE left out: %s (%s)" % (figures[loser][0].name, loser[0]), file=sys.stderr)
            elif not figures[loser][0].composed:
                print("NEAR COPY left out: %s (%s), of %s (%s)" % (figures[loser][0].name, loser[0], figures[other][0].name, other[0]), file=sys.stderr)
            compose.BANNED.add(figures[loser][1])
    for file, head, kept in ordered(sets, ranks):
        print("%s: %d puzzles" % (file, len(kept)), file=sys.stderr)
        with open(os.path.join(folder, file + ".src"), "w") as f:
            f.write(text_of(head, kept))


if __name__ == "__main__":
    # Run as the module the catalogue imports, so both share one set of classes.
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import design

    design.main()
