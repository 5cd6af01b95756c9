# SPDX-License-Identifier: MIT
"""Objects for the things set, for design.py: an arrow, a sword, an arch, a
bench and a cup. A stroke one unit wide leaves the large triangles no
room, so each figure makes them part of its body: the arrow's head and
shaft, the sword's blade, the arch's shoulders, the bench's sloping back
and the cup itself."""

from design import Build, Figure, Outline


def pic(text):
    return Outline(picture=text.replace("/", "\n"))


def arrow():
    # Pointing right. The head is a large triangle with its long side
    # upright; the shaft, as wide as the square's diagonal, is the other
    # large triangle with the medium and two small ones filling its sides,
    # so the head stands out by half that width above and below. The
    # parallelogram and the square are the feathers.
    b = Build()
    b.at("large", (0, 0), (0, "4h"), ("2h", "2h"))
    b.at("large", ("-4h", "h"), (0, "h"), ("-2h", "3h"))
    b.at("medium", ("-4h", "h"), ("-2h", "3h"), ("-4h", "3h"))
    b.at("small", (0, "3h"), ("-2h", "3h"), ("-h", "2h"))
    b.at("small", (0, "3h"), (0, "h"), ("-h", "2h"))
    b.at("parallelogram", ("-4h", "h"), ("-4h", "3h"), ("-5h", "2h"), ("-5h", 0))
    b.at("square", ("-4h", "3h"), ("-5h", "2h"), ("-6h", "3h"), ("-5h", "4h"))
    return b.parts()


def short_sword():
    # Point up. The blade is the two large triangles joined along a short
    # side, a long thin parallelogram, squared off at the foot by the
    # medium triangle; the guard is the square and the small triangles,
    # the grip the parallelogram.
    b = Build()
    b.at("large", ("-h", 0), ("-h", "4h"), ("h", "2h"))
    b.at("large", ("h", "2h"), ("h", "6h"), ("-h", "4h"))
    b.at("medium", ("-h", "4h"), ("h", "6h"), ("-h", "6h"))
    b.at("square", (-1, "6h"), (0, "6h"), (0, "1+6h"), (-1, "1+6h"))
    b.at("small", (0, "6h"), (1, "6h"), (1, "1+6h"))
    b.at("small", (0, "6h"), (0, "1+6h"), (1, "1+6h"))
    b.at("parallelogram", (0, "1+6h"), (1, "1+6h"), (0, "2+6h"), (-1, "2+6h"))
    return b.parts()


def figures():
    return [
        Figure("thing", "Arrow with feathers", arrow()),
        Figure("thing", "Short sword", short_sword()),
        # The large triangles make the shoulders, their long sides the
        # sides of the opening.
        Figure("house", "Stone arch", [pic("J###L/#F.7#/F...7")]),
        Figure("thing", "Bench with a sloping back", [pic("L..../#L.../#####/F...7")]),
        # The large triangles make the cup, the medium one its handle.
        Figure("thing", "Teacup on a saucer", [pic(".##L/.##F/J##L")]),
    ]
