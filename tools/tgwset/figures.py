# SPDX-License-Identifier: MIT
"""The figures of the default puzzle set, for design.py.

Blocky figures are drawn as pictures for the search to cover; figures whose
parts stand at 45 degrees to each other are placed piece by piece, either by
their corners (Build.at) or by kind, turn, flip and reference vertex (P).
Many of the people and some of the animals began as random arrangements of
pieces joined edge to edge (a head on a body, limbs below, a tail behind)
and were kept where they looked like something."""

from design import Build, Figure, Outline, Piece

FIGURES = []


def fig(group, name, *parts):
    FIGURES.append(Figure(group, name, list(parts)))


def pic(text, **where):
    """A picture written on one line, rows separated by '/'."""
    return Outline(picture=text.replace("/", "\n"), **where)


def P(kind, turn, flip, x, y):
    return Piece(kind, turn, flip, (x, y))


# ------------------------------------------------------------------ convex
# The thirteen convex figures the seven pieces can form (Wang and Hsiung,
# 1942): vertices on the grid, standing on a long side.
CONVEX = [
    ("Triangle", [(0, 0), (4, 0), (0, 4)], 0),
    ("Square", [(0, 0), (2, 2), (0, 4), (-2, 2)], 1),
    ("Rectangle", [(0, 0), (4, 0), (4, 2), (0, 2)], 0),
    ("Parallelogram", [(0, 0), (4, 0), (2, 2), (-2, 2)], 0),
    ("Trapezoid", [(0, 0), (6, 0), (4, 2), (2, 2)], 0),
    ("Right trapezoid", [(0, 0), (5, 0), (3, 2), (0, 2)], 0),
    ("Slanted trapezoid", [(0, 0), (4, 0), (1, 3), (-1, 1)], 0),
    ("Pentagon with a roof", [(0, 0), (4, 0), (4, 1), (2, 3), (0, 1)], 0),
    ("Pentagon", [(0, 0), (3, 0), (0, 3), (-1, 3), (-2, 2)], 0),
    ("Square with two corners cut", [(0, 0), (3, 0), (3, 2), (2, 3), (1, 3), (0, 2)], 0),
    ("Pointed hexagon", [(0, 0), (3, 0), (4, 1), (3, 2), (0, 2), (-1, 1)], 0),
    ("Slanted hexagon", [(0, 0), (2, 0), (2, 1), (0, 3), (-2, 3), (-2, 2)], 0),
    ("Broad hexagon", [(0, 0), (2, 0), (2, 2), (1, 3), (-1, 3), (-1, 1)], 0),
]
for name, polygon, turn in CONVEX:
    fig("convex", name, Outline(polygon=[(x, -y) for (x, y) in polygon], turn=turn))

# ---------------------------------------------------------- houses, boats
fig("house", "House", pic(".JL./J##L/.##./.##."))
fig("house", "Castle", pic("#.#.#/#####"))
fig("boat", "Two-master", pic(".J.J./J#J#./7###F"))
fig("boat", "Steamer", pic("..#../.###./7###F"))


def yacht():
    # The sail: the two large triangles as one right triangle, mast upright,
    # on a hull of the other five pieces.
    b = Build()
    b.at("large", (0, 0), (0, "-4h"), ("2h", "-2h"))
    b.at("large", (0, 0), ("4h", 0), ("2h", "-2h"))
    hull = pic("7###F", at=(-1, 0), use={"medium": 1, "parallelogram": 1, "square": 1, "small": 2})
    return b.parts() + [hull]


fig("boat", "Yacht", *yacht())

# ------------------------------------------------------------------ things
fig("thing", "Rocket", pic(".JL./.##./.##./J##L"))
fig("thing", "Fir tree", pic(".JL./J##L/.JL./J##L"))
fig("thing", "Mushroom", pic("J##L/7##F/.##."))
fig("thing", "Table", pic("#####/J#.#L"))

# ------------------------------------------------------ letters, numerals
fig("letter", "L", pic("##../#.../#.../####"))
fig("letter", "T", pic("####/.##./.##."))
fig("letter", "U", pic("#..#/#..#/####"))
fig("letter", "C", pic("J##/#F./#L./7##"))
fig("letter", "P", pic("##+/#.#/##+/#../+.."))
fig("letter", "Y", pic("#..#/7##F/.##./.++."))


def letter_z():
    b = Build()
    b.at("large", (2, 0), (4, 0), (2, 2))
    b.at("large", (2, 4), (0, 4), (2, 2))
    b.at("medium", (0, 0), (2, 0), (1, 1))
    b.at("small", (1, 1), (2, 1), (2, 0))
    b.at("parallelogram", (-1, 0), (0, 0), (1, 1), (0, 1))
    b.at("square", (2, 3), (3, 3), (3, 4), (2, 4))
    b.at("small", (3, 3), (4, 4), (3, 4))
    return b.parts()


fig("letter", "Z", *letter_z())
fig("numeral", "1", pic(".J#/J##/.##/.##"))
fig("numeral", "4", pic(".J#/J##/###/..#"))
fig("numeral", "7", pic("####/..J#/.J#./.#.."))


def numeral_three():
    b = Build()
    b.at("large", (1, 0), (3, 0), (3, 2))
    b.at("large", (3, 2), (3, 4), (1, 4))
    b.at("medium", (1, 2), (2, 1), (3, 2))
    b.at("small", (2, 2), (3, 2), (2, 3))
    b.at("parallelogram", (0, 0), (1, 0), (2, 1), (1, 1))
    b.at("small", (1, 4), (2, 3), (1, 3))
    b.at("square", (0, 3), (1, 3), (1, 4), (0, 4))
    return b.parts()


fig("numeral", "3", *numeral_three())

# ----------------------------------------------------------------- animals


def cat():
    # Sitting, facing left: the body a right triangle of the two large ones,
    # the head the square on its corner with the small triangles as ears.
    b = Build()
    b.at("large", (0, 0), ("-2h", "-2h"), (0, "-4h"))
    b.at("large", (0, 0), ("-2h", "-2h"), ("-4h", 0))
    b.at("square", (0, "-4h"), ("-h", "-5h"), ("-2h", "-4h"), ("-h", "-3h"))
    b.at("small", ("-h", "-5h"), (0, "-4h"), (0, "-6h"))
    b.at("small", ("-h", "-5h"), ("-2h", "-4h"), ("-2h", "-6h"))
    b.at("parallelogram", (0, 0), (0, -1), (1, -2), (1, -1))
    b.tri("medium", ("-2h", "-2h"), "SW", "NW")
    return b.parts()


def goose():
    # Stretching its neck forward from the breast to a pointed head.
    b = Build()
    b.at("large", (1, 3), (3, 3), (3, 5))
    b.at("medium", (3, 3), (4, 4), (3, 5))
    b.at("large", (3, 5), (5, 5), (5, 3))
    b.at("small", (3, 3), (4, 3), (4, 4))
    b.at("square", (1, 2), (2, 2), (2, 3), (1, 3))
    b.at("parallelogram", (1, 2), (2, 2), (1, 1), (0, 1))
    b.at("small", (0, 1), (1, 1), (1, 0))
    return b.parts()


def rabbit():
    b = Build()
    b.at("large", (0, 2), (2, 2), (0, 4))
    b.at("large", (2, 2), (2, 4), (0, 4))
    b.at("medium", (2, 2), (2, 4), (3, 3))
    b.at("square", (1, 1), (2, 1), (2, 2), (1, 2))
    b.at("parallelogram", (2, 1), (2, 0), (1, -1), (1, 0))
    b.at("small", (0, 3), (0, 4), (-1, 4))
    b.at("small", (2, 4), (3, 4), (3, 3))
    return b.parts()


def fish():
    # A pointed body, a forked tail and a fin on the back.
    b = Build()
    b.at("parallelogram", (4, 1), (5, 0), (6, 0), (5, 1))
    b.at("square", (4, 1), (5, 1), (5, 2), (4, 2))
    body = pic("J##L/7##F", use={"large": 2, "medium": 1, "small": 2})
    return [body] + b.parts()


fig("animal", "Cat", *cat())
fig("animal", "Goose", *goose())
fig("animal", "Rabbit", *rabbit())
fig("animal", "Fish", *fish())
fig("animal", "Kitten", P("large", 4, 1, "0", "0"), P("large", 3, 1, "2", "0"), P("medium", 5, 1, "-1", "-2"), P("small", 6, 1, "-1", "-3"), P("small", 0, 1, "1", "0"), P("parallelogram", 7, 1, "2+h", "-h"), P("square", 6, 1, "2", "-1-2h"))
fig("animal", "Fox", P("large", 5, 0, "0", "0"), P("large", 1, 0, "3h", "-3h"), P("medium", 1, 0, "-2h", "-2h"), P("small", 3, 0, "-1-h", "1-3h"), P("parallelogram", 6, 0, "-1+h", "2-h"), P("square", 4, 0, "3h", "1-h"), P("small", 2, 0, "1+3h", "-h"))
fig("animal", "Horse", P("large", 5, 0, "0", "0"), P("large", 4, 0, "2", "0"), P("square", 2, 0, "0", "-1-2h"), P("small", 1, 0, "-h", "-1-3h"), P("parallelogram", 5, 0, "0", "2h"), P("small", 0, 0, "1", "0"), P("medium", 3, 0, "3", "0"))
fig("animal", "Dog", P("large", 5, 0, "0", "0"), P("large", 4, 0, "2", "0"), P("square", 7, 1, "-3h", "-3h"), P("small", 1, 1, "-3h", "-3h"), P("medium", 1, 1, "1-h", "1-h"), P("small", 0, 0, "1", "0"), P("parallelogram", 5, 0, "2+h", "-1+3h"))
fig("animal", "Bear", P("large", 5, 1, "0", "0"), P("large", 1, 1, "4h", "0"), P("square", 2, 0, "0", "0"), P("medium", 7, 0, "-2", "1"), P("parallelogram", 2, 1, "1", "2"), P("small", 5, 1, "2h", "2h"), P("small", 5, 1, "3h", "h"))
fig("animal", "Pig", P("large", 4, 1, "0", "0"), P("large", 3, 1, "2", "0"), P("medium", 0, 1, "0", "-1"), P("small", 2, 1, "0", "-1"), P("square", 0, 1, "1", "0"), P("small", 5, 1, "2", "0"), P("parallelogram", 7, 1, "2+2h", "-2h"))
fig("animal", "Camel", P("large", 5, 1, "0", "0"), P("large", 4, 1, "2h", "2-2h"), P("square", 3, 1, "0", "0"), P("small", 6, 1, "-h", "-1-h"), P("small", 1, 1, "2h", "2h"), P("medium", 6, 1, "2", "2-2h"), P("parallelogram", 6, 1, "1+2h", "-2h"))

fig("animal", "Duck", P("large", 5, 0, "0", "0"), P("large", 4, 0, "2", "0"), P("square", 4, 0, "1-2h", "-2h"), P("medium", 1, 0, "-2h", "-2-2h"), P("small", 0, 1, "0", "0"), P("small", 5, 0, "h", "h"), P("parallelogram", 6, 0, "2", "0"))
fig("animal", "Hen", P("large", 5, 1, "0", "0"), P("large", 1, 1, "4h", "0"), P("square", 5, 1, "-h", "-h"), P("medium", 6, 1, "-h", "-3h"), P("small", 4, 1, "-1+2h", "2h"), P("small", 7, 1, "2h", "2h"), P("parallelogram", 5, 1, "2h", "-2h"))
fig("animal", "Goat", P("large", 5, 0, "0", "0"), P("large", 1, 0, "2h", "-2h"), P("medium", 2, 1, "0", "-2h"), P("small", 4, 0, "-h", "-3h"), P("parallelogram", 5, 0, "0", "2h"), P("small", 2, 0, "2h", "0"), P("square", 3, 0, "5h", "-h"))

# ------------------------------------------------------------------ people


def walking_man():
    # The torso a large triangle on its point, the hips the other one, the
    # head the square on its corner, the small triangles as arms.
    b = Build()
    b.tri("large", (0, 0), "NW", "NE")
    b.square((0, "-4h"), "SE", "SW")
    b.tri("small", ("-2h", "-2h"), "SE", "SW")
    b.tri("small", ("2h", "-2h"), "SE", "SW")
    b.tri("large", (0, 0), "SE", "SW")
    b.para(("-2h", "2h"), "E", "SW")
    b.tri("medium", ("2h", "2h"), "S", "W")
    return b.parts()


fig("person", "Walking man", *walking_man())
fig("person", "Runner", P("large", 5, 0, "0", "0"), P("square", 1, 1, "h", "-3h"), P("large", 4, 0, "h", "2-h"), P("medium", 0, 0, "-1-h", "2-h"), P("small", 7, 1, "-1+h", "2-h"), P("parallelogram", 0, 0, "-2-h", "-1-h"), P("small", 7, 0, "h", "-h"))
fig("person", "Walker", P("large", 5, 0, "0", "0"), P("square", 3, 0, "h", "-3h"), P("large", 7, 0, "-h", "h"), P("small", 0, 0, "h", "3h"), P("parallelogram", 5, 0, "0", "4h"), P("medium", 1, 0, "-1", "-1"), P("small", 5, 1, "2h", "-2h"))
fig("person", "Dancer", P("large", 5, 0, "0", "0"), P("square", 3, 0, "h", "-3h"), P("large", 3, 0, "h", "h"), P("medium", 7, 0, "0", "2h"), P("small", 4, 0, "-h", "3h"), P("parallelogram", 0, 0, "-2-h", "-1-h"), P("small", 1, 0, "h", "-h"))
fig("person", "Leaping man", P("large", 6, 0, "0", "0"), P("square", 3, 0, "h", "-2-h"), P("large", 5, 0, "1-2h", "2h"), P("parallelogram", 3, 1, "1-3h", "5h"), P("medium", 7, 0, "1-2h", "2h"), P("small", 2, 0, "0", "-1"), P("small", 6, 0, "2", "0"))
fig("person", "Skater", P("large", 5, 0, "0", "0"), P("square", 7, 0, "-h", "-3h"), P("large", 1, 0, "h", "-h"), P("small", 2, 0, "1+h", "h"), P("medium", 0, 0, "-h", "h"), P("small", 6, 0, "-1-h", "-h"), P("parallelogram", 4, 0, "2+2h", "1-2h"))
fig("person", "Sitting man", P("large", 5, 0, "0", "0"), P("square", 7, 1, "0", "-4h"), P("large", 4, 0, "h", "2-h"), P("small", 5, 0, "-1+2h", "2"), P("parallelogram", 3, 0, "-1+h", "2-h"), P("medium", 6, 0, "-3h", "-h"), P("small", 2, 1, "1+h", "-h"))
fig("person", "Scarecrow", P("large", 5, 0, "0", "0"), P("square", 3, 0, "h", "-3h"), P("large", 3, 0, "h", "h"), P("small", 7, 1, "0", "2h"), P("small", 7, 0, "0", "2h"), P("medium", 1, 0, "-1-h", "-1-h"), P("parallelogram", 7, 0, "0", "0"))
fig("person", "Cheering man", P("large", 4, 0, "0", "0"), P("square", 1, 0, "-1", "-1-2h"), P("large", 7, 0, "-2h", "2h"), P("parallelogram", 1, 0, "0", "2h"), P("small", 3, 0, "-h", "3h"), P("small", 3, 0, "-2+h", "-h"), P("medium", 0, 0, "0", "-2h"))
fig("person", "Tightrope walker", P("large", 5, 0, "0", "0"), P("square", 1, 0, "0", "-4h"), P("large", 7, 0, "-h", "h"), P("medium", 1, 0, "-1+h", "-1+3h"), P("small", 3, 0, "2h", "4h"), P("small", 1, 0, "-2h", "-2h"), P("parallelogram", 7, 0, "h", "-h"))
fig("person", "Running man", P("large", 4, 0, "0", "0"), P("square", 7, 1, "-h", "-2-h"), P("large", 7, 1, "0", "0"), P("medium", 6, 1, "-2h", "2h"), P("small", 6, 1, "-1+2h", "2h"), P("small", 5, 0, "-2", "0"), P("parallelogram", 2, 0, "1", "-3"))
fig("person", "Skier", P("large", 4, 0, "0", "0"), P("square", 7, 0, "-h", "-2-h"), P("large", 6, 0, "0", "1"), P("parallelogram", 3, 0, "2h", "1"), P("small", 5, 1, "2-h", "1+h"), P("medium", 0, 0, "-1-2h", "0"), P("small", 0, 0, "0", "-2"))
fig("person", "Kicking man", P("large", 4, 0, "0", "0"), P("square", 7, 0, "-h", "-2-h"), P("large", 2, 0, "1", "0"), P("parallelogram", 5, 0, "h", "1+3h"), P("medium", 5, 1, "1", "2"), P("small", 7, 1, "-2-h", "-h"), P("small", 0, 0, "0", "-1"))
