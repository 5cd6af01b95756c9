# SPDX-License-Identifier: MIT
"""The puzzle sets, for design.py: the default set of figures.py and the
themed sets, some drawn here and some composed by compose.py."""

import compose
import design
import figures
import objects
from design import Figure
from people import PEOPLE

LARGE_PAIR = {"large": 2}
FIVE_SMALL = {"medium": 1, "parallelogram": 1, "small": 2, "square": 1}

# Blocks on the unit grid: two of area 4 make a figure.
BLOCKS_LARGE = [
    ("square", [(0, 0), (2, 0), (2, 2), (0, 2)]),
    ("triangle", [(0, 0), (4, 0), (2, 2)]),
    ("rhomboid", [(0, 0), (2, 0), (4, 2), (2, 2)]),
]
BLOCKS_SMALL = [
    ("square", [(0, 0), (2, 0), (2, 2), (0, 2)]),
    ("triangle", [(0, 0), (4, 0), (2, 2)]),
    ("rhomboid", [(0, 0), (2, 0), (4, 2), (2, 2)]),
    ("bar", [(0, 0), (4, 0), (4, 1), (0, 1)]),
    ("trapezoid", [(0, 0), (5, 0), (4, 1), (1, 1)]),
    ("long rhomboid", [(0, 0), (4, 0), (5, 1), (1, 1)]),
    ("ramp", [(0, 0), (3, 0), (1, 2), (0, 2)]),
    ("hexagon", [(1, 0), (2, 0), (3, 1), (2, 2), (1, 2), (0, 1)]),
]


def article(word):
    return "an " + word if word[0] in "aeiou" else "a " + word


def blocks(pool, shapes):
    out = []
    for name, poly in shapes:
        for image in compose.images(poly):
            tiling = compose.fill(image, pool)
            if tiling:
                out.append((name, (image, tiling)))
    return out


def relation(block_a, block_b, dx, dy):
    """Where block b sits against block a: on, under or beside, and whether
    it is centred along the side they share."""
    pa, pb = block_a[0], block_b[0]
    ax0, ax1 = min(p[0] for p in pa), max(p[0] for p in pa)
    ay0, ay1 = min(p[1] for p in pa), max(p[1] for p in pa)
    bx0, bx1 = min(p[0] for p in pb) + dx, max(p[0] for p in pb) + dx
    by0, by1 = min(p[1] for p in pb) + dy, max(p[1] for p in pb) + dy
    if by1 <= ay0:
        where, centred = "on", bx0 + bx1 == ax0 + ax1
    elif by0 >= ay1:
        where, centred = "under", bx0 + bx1 == ax0 + ax1
    else:
        where, centred = "beside", by0 + by1 == ay0 + ay1
    return where, centred


def two_blocks(catalogue, limit, min_contact):
    """Figures of a block of the two large triangles and a block of the other
    five pieces, touching along at least min_contact units."""
    large = blocks(LARGE_PAIR, BLOCKS_LARGE)
    small = blocks(FIVE_SMALL, BLOCKS_SMALL)
    out = []
    per_name = {}
    for name_a, a in large:
        for name_b, b in small:
            for dx, dy, placements, _ in compose.side_by_side(a, b, min_contact):
                where, centred = relation(a, b, dx, dy)
                if not compose.fits_board(placements) or not catalogue.new(placements):
                    continue
                if where == "under":
                    name = "%s on %s" % (name_a.capitalize(), article(name_b))
                else:
                    name = "%s %s %s" % (name_b.capitalize(), where, article(name_a))
                if centred:
                    name += ", centred"
                per_name[name] = per_name.get(name, 0) + 1
                if per_name[name] > 1:
                    continue  # one of each pairing
                out.append(Figure("shape", name, compose.pieces(placements), composed=True))
                if len(out) >= limit:
                    return out
    return out


# ------------------------------------------------------------------ people
# A head (the square on its corner) on a torso (a large triangle), a small
# triangle at each shoulder for the arms, and below the torso the hips (the
# other large triangle) with the medium triangle and the parallelogram for
# the legs. Every piece hangs on a corner of one placed before it.


def lp(x, y):
    return design.pt(x, y)


def direction(placement, anchor):
    cx, cy = compose.centroid(placement)
    ax, ay = design.value(anchor[0]), design.value(anchor[1])
    return cx - ax, cy - ay


def arm_options(placed, shoulder, side):
    """Small triangles at a shoulder, by where they point: up, out, down."""
    out = {}
    for cand in compose.attachments(placed, "small", shoulder):
        dx, dy = direction(cand, shoulder)
        if dx * side < 0.15:
            continue  # an arm points away from the body
        kind = "up" if dy < -0.25 else "down" if dy > 0.25 else "out"
        out.setdefault(kind, []).append(cand)
    return out


def corners(placement):
    return design.place(*placement)


ARMS = {
    ("up", "up"): "with arms raised",
    ("out", "out"): "with arms out",
    ("down", "down"): "with arms down",
    ("up", "down"): "waving",
    ("down", "up"): "waving",
    ("up", "out"): "reaching up",
    ("out", "up"): "reaching up",
    ("out", "down"): "pointing",
    ("down", "out"): "pointing",
}


def legs_name(legs):
    """A noun for the lower body: how far apart the feet are and whether one
    leg is lifted."""
    feet = []
    for leg in legs:
        poly = compose.polygon(leg)
        low = max(p[1] for p in poly)
        xs = [p[0] for p in poly if p[1] > low - 0.3]
        feet.append((sum(xs) / len(xs), low))
    lifted = abs(feet[0][1] - feet[1][1]) > 0.6
    spread = abs(feet[0][0] - feet[1][0])
    if lifted:
        return "Kicker" if max(f[1] for f in feet) - min(f[1] for f in feet) > 1.2 else "Skipper"
    if spread > 2.6:
        return "Strider"
    if spread > 1.4:
        return "Walker"
    return "Standing figure"


def people(catalogue, limit, seed):
    import random

    rng = random.Random(seed)
    torsos = [
        ([lp("-2h", 0), lp("2h", 0), lp(0, "2h")], ""),
        ([lp(-1, 0), lp(1, 0), lp(-1, 2)], "leaning back"),
        ([lp(-1, 0), lp(1, 0), lp(1, 2)], "leaning forward"),
    ]
    found = []
    for torso_corners, lean in torsos:
        b = design.Build()
        b.at("square", lp(0, 0), lp("h", "-h"), lp(0, "-2h"), lp("-h", "-h"))
        b.at("large", *torso_corners)
        base = [(p.kind, p.turn, p.flip, p.at) for p in b.parts()]
        left, right = torso_corners[0], torso_corners[1]
        bottom = torso_corners[2]
        hips_options = [
            h for h in compose.attachments(base, "large", bottom) if direction(h, bottom)[1] > 0.3
        ]
        for hips in hips_options:
            body = base + [hips]
            hip_y = min(p[1] for p in compose.polygon(hips))
            low_corners = [c for c in corners(hips) if design.value(c[1]) > hip_y + 0.5]
            for c1 in low_corners:
                for medium in compose.attachments(body, "medium", c1):
                    if min(p[1] for p in compose.polygon(medium)) < hip_y + 0.3:
                        continue
                    for c2 in low_corners + corners(medium):
                        for para in compose.attachments(body + [medium], "parallelogram", c2):
                            if min(p[1] for p in compose.polygon(para)) < hip_y + 0.3:
                                continue
                            found.append((body, medium, para, left, right, lean))
    rng.shuffle(found)
    out = []
    taken = set()
    for body, medium, para, left, right, lean in found:
        lower = body + [medium, para]
        arms_l = arm_options(lower, left, -1)
        arms_r = arm_options(lower, right, 1)
        combos = [(a, b) for a in arms_l for b in arms_r if (a, b) in ARMS]
        if not combos:
            continue
        a, b = rng.choice(combos)
        arm_l = rng.choice(arms_l[a])
        rest = lower + [arm_l]
        choices = [x for x in arms_r[b] if compose.fits([compose.polygon(p) for p in rest], compose.polygon(x))]
        if not choices:
            continue
        placements = rest + [rng.choice(choices)]
        if not compose.fits_board(placements) or not compose.valid(placements):
            continue
        noun = legs_name([medium, para])
        name = "%s %s%s" % (noun, lean + ", " if lean else "", ARMS[a, b])
        if name in taken or not catalogue.new(placements):
            continue
        taken.add(name)
        out.append(Figure("person", name, compose.pieces(placements), composed=True))
        if len(out) >= limit:
            break
    return out


def tilted_blocks(catalogue, limit, min_contact):
    """A block of the two large triangles with a block of the other five
    turned by 45 degrees against it: the turn hides which edges meet."""
    large = blocks(LARGE_PAIR, BLOCKS_LARGE)
    small = blocks(FIVE_SMALL, BLOCKS_SMALL)
    out = []
    per_name = {}
    for name_a, (_, ta) in large:
        for name_b, (_, tb) in small:
            loose = compose.turned(compose.as_placements(tb), 1)
            for placements, _ in compose.against(compose.as_placements(ta), loose, min_contact):
                if not compose.fits_board(placements) or not catalogue.new(placements):
                    continue
                name = "%s with a tilted %s" % (name_a.capitalize(), name_b)
                per_name[name] = per_name.get(name, 0) + 1
                if per_name[name] > 1:
                    continue  # one of each pairing
                out.append(Figure("shape", name, compose.pieces(placements), composed=True))
                if len(out) >= limit:
                    return out
    return out


_POLYFORMS = []


def polyforms():
    """Random figures of pieces laid edge to edge on the grid, made once."""
    import random

    if not _POLYFORMS:
        rng = random.Random(11)
        for _ in range(2000):
            placements = compose.polyform(rng)
            if placements and compose.fits_board(placements) and compose.valid(placements):
                _POLYFORMS.append(placements)
    return _POLYFORMS


def grid_figures(catalogue, taken, keep, limit):
    """Polyforms that keep() takes, named by their outline, one a name."""
    out = []
    for placements in polyforms():
        if len(out) >= limit:
            break
        if not keep(placements):
            continue
        name = compose.describe(placements)
        if name is None or name in taken or not catalogue.new(placements):
            continue
        taken.add(name)
        out.append(Figure("shape", name, compose.pieces(placements), composed=True))
    return out


def sets():
    catalogue = compose.Catalogue()  # the generators' own; design.py judges all
    letters = glyphs()
    things = drawn(THINGS) + objects.figures()
    animals = drawn(ANIMALS)
    for figure in figures.FIGURES + letters + things + animals + PEOPLE:
        placed = design.solve(figure)
        if placed:
            catalogue.new(placed)  # drawn figures come before composed ones
    # At most half of each set made from one template (of the people, a
    # third: ten of the stick figures open the default set); the rest of the
    # geometric and hard figures are random polyforms, the open ones
    # (four pieces or more given away) geometric, the compact ones hard.
    blocks_two = two_blocks(catalogue, 52, 1.0)
    persons = people(catalogue, 18, 7)
    tilted = tilted_blocks(catalogue, 24, 1.0)
    taken = set()
    open_forms = grid_figures(catalogue, taken, lambda p: compose.given_away(p) >= 4, 140)
    compact = grid_figures(catalogue, taken, lambda p: compose.given_away(p) <= 3, 130)
    shapes = blocks_two[6:] + open_forms[6:]
    hard = tilted[4:] + compact[4:]
    # The default set: its own figures, then a few of each kind composed
    # here, for a path from the easiest figures to the hard ones.
    drawn_default = [f for f in figures.FIGURES if f.group not in ("convex", "person")]
    convex = [f for f in figures.FIGURES if f.group == "convex"]
    # People in varied poses and placed piece by piece, and at most a third
    # of the set from the template.
    placed_people = [f for f in figures.FIGURES if f.group == "person"]
    default = drawn_default + blocks_two[:6] + open_forms[:6] + persons[:10] + tilted[:4] + compact[:4]
    return [
        ("tgwsets", "The default set", default),
        ("convex", "Classic convex figures", convex),
        ("letters", "Letters and numerals", letters),
        ("animals", "Animals", animals),
        ("things", "Boats, buildings and things", things),
        ("shapes", "Geometric figures", shapes),
        ("people", "People", PEOPLE + placed_people + persons[10:]),
        ("hard", "Hard figures", hard),
    ]


# ------------------------------------------------------- letters, numerals
# Each a picture for the search to fill (see design.py for the characters).
GLYPHS = [
    ("letter", "E", "##./#../#L./#../##F"),
    ("letter", "A", ".JL./J#7L/#F.#/#..#"),
    ("letter", "D", "++L/#.+/#.+/++F"),
    ("letter", "F", "###/##./#../#../#.."),
    ("letter", "G", "##F/#../#.#/7##"),
    ("letter", "H", "#.#/###/#.#/7.7"),
    ("letter", "I", "J##L/.#../.#../J##L"),
    ("letter", "J", "..7#/...#/#..#/###F"),
    ("letter", "K", "#.J/#LF/#F./#L./#.7"),
    ("letter", "O", "###/#7#/7##"),
    ("letter", "Q", "##L./#L#./7#L./..7L"),
    ("letter", "R", "##L/#.#/##F/F.7"),
    ("letter", "S", "J##/7#./L7L/##F"),
    ("letter", "X", "L..J/#L#F/J##L/F..7"),
    ("numeral", "2", "###/..#/.JF/###"),
    ("numeral", "5", "##./#L./7#L/..#/.#F"),
    ("numeral", "6", ".../#../###/#.#/7#F"),
    ("numeral", "9", "##L/#.#/7##/..#"),
    ("letter", "B", "#L./##F/#.#/#LF"),
    ("letter", "M", "7L.JL/##J##/F...#"),
    ("letter", "N", "F#.#/#FL#/F.##"),
    ("letter", "V", "#L.J#/7#.#F/.7#F."),
    ("letter", "W", "L...#/#.L.J/##F##"),
    ("numeral", "0", "#FL/F.#/#.#/7##"),
]


def numeral_eight():
    # Two squares on their corners, one on the other: the two large
    # triangles above, the other five pieces below.
    square = [(0, 0), (2, 0), (2, 2), (0, 2)]
    upper = design.Outline(polygon=square, turn=1, use=LARGE_PAIR)
    lower = design.Outline(polygon=square, turn=1, at=(0, "4h"), use=FIVE_SMALL)
    return Figure("numeral", "8", [upper, lower])


def glyphs():
    drawn = [Figure(group, name, [design.Outline(picture=text.replace("/", "\n"))]) for group, name, text in GLYPHS]
    return drawn + [numeral_eight()]


THINGS = [
    ("boat", "Tugboat", "....../.###../7####F"),
    ("boat", "Barge", "..##.#/7####F"),
    ("house", "Pagoda", "...../.J.L./J###L/.###."),
    ("house", "Tower", "..#./.##./.##./J##L"),
    ("house", "Lighthouse", ".J#L./..#../.##./J##L"),
    ("thing", "Boot", ".J#../J##../7###F"),
    ("thing", "Perfume bottle", "7F./.#./###/###"),
    ("thing", "Chair", "##./#../###/#.#"),
    ("thing", "Car", "..#L./J####/.#..#"),
    ("thing", "Signpost", ".##/###/.#./.#./.#."),
    ("thing", "Flag", ".##/###/#../#../#.."),
    ("thing", "Saw", "######/F.7.7F"),
    ("thing", "Bed", "....#/#####/#...#"),
    ("thing", "Slingshot", "#..#/7LJF/.##./.##."),
    ("house", "Windmill", "#.J/7#F/J#L/7#./.#."),
    ("house", "Pyramid", "..JL../.J.#L./J####L"),
    ("boat", "Sailboat", ".J..../J##.../7####F"),
    ("boat", "Canoe", "J####L/.7##F."),
    ("thing", "Anvil", "...../J###L/..#../.###."),
    ("thing", "Lantern", ".JL./J..L/####/.##."),
    ("thing", "Stool", "####/##.#/7..F"),
    ("house", "Birdhouse", ".JL./J##L/J.#L/.##."),
    ("thing", "Candlestick", ".J./7#./.#./J#L/###"),
    ("house", "Factory", "..#./J##L/####"),
    # Vessels, a crown, a candle and a gate.
    ("thing", "Vase", "J#F/.#./###/7#F"),
    ("thing", "Goblet", "7###F/.7#F./.J#L."),
    ("thing", "Crown", "L.JL.J/######"),
    # A paradox pair with the default set's rocket: a half of its side is
    # the flame.
    ("thing", "Candle", "..L./.##F/.##./J##L"),
    ("house", "Field gate", "L...J/#####/#...#"),
]


def drawn(table):
    return [Figure(group, name, [design.Outline(picture=text.replace("/", "\n"))]) for group, name, text in table]


ANIMALS = [
    ("animal", "Terrier", "7L.../#####/.#..#"),
    ("animal", "Puppy", "J#.../7####/.#..#"),
    ("animal", "Hound", ".#L..../7####../..#.#.."),
    ("animal", "Calf", "#F.../####L/.#.#."),
    ("animal", "Giraffe", "##../F#../.##L/.#.#"),
    ("animal", "Dromedary", "...J#F./..J###./.F.#.#."),
    ("animal", "Fox with a bushy tail", "JL..../7####L/.#..#."),
    ("animal", "Deer", "......./7#F..../.####../.#..#.."),
    ("animal", "Swan", "F.../#.../7###/.###"),
    ("animal", "Duckling", "7#../.#../.###/.##F"),
    ("animal", "Seal", "....F/....#/.J##F/J###."),
    ("animal", "Snake", "#L.J##/7#J#F7"),
    ("animal", "Crab", "J#.#J/7###F/.F.L."),
    ("animal", "Gull", "##.J##J#/.7F..7F."),
    ("animal", "Rabbit sitting up", "L.7./#.#./###./.##."),
    ("animal", "Bear on all fours", ".7#L./J###L/.#.#."),
    ("animal", "Piglet", "..##L/J###./.#.#."),
    ("animal", "Fish with a forked tail", "L.##LJ/7###F7"),
    ("animal", "Goldfish", "J##LJ/7##F7/.7F.."),
    ("animal", "Snail", "..#L/J#.#/####"),
    ("animal", "Mouse", "..J#L/.####/J#..7"),
    ("animal", "Bat", "L...J/#####/7F.7F"),
    ("animal", "Lizard", "##L..../.####L./.F..7.."),
    ("animal", "Sheep", ".F##./J###./.#..#"),
    ("animal", "Stork", "##F./.#../.##L/.#../.#.."),
    ("animal", "Chicken", ".#.../J#L../.####/..7F."),
    ("animal", "Rooster", ".F..J/7#.J#/.7##F/..#.."),
    ("animal", "Bird in flight", "#...#/#L.J#/.7#F./..#.."),
    # A paradox pair with the bird in flight: the tail comes out of a wing.
    ("animal", "Bird in flight with a tail", "F...#/#L.J#/.7#F./..#../..7.."),
]
