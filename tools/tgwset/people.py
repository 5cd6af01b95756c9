# SPDX-License-Identifier: MIT
"""People in varied poses for the people set, for design.py: kneeling,
riding, running, seated, in boats, dancing, bowing and carrying.

Most are drawn with the large triangles as a body or a robe, so that the
pieces lie in blocks and fewer of them show on the outline; the rest are
placed piece by piece where their parts stand at 45 degrees."""

from design import Build, Figure, Outline


def pic(text, **where):
    """A picture written on one line, rows separated by '/'."""
    return Outline(picture=text.replace("/", "\n"), **where)


def drawn(group, name, text):
    return Figure(group, name, [pic(text)])


# People drawn on the grid: seated, and in boats.
SEATED = [
    ("person", "Person sitting on the ground", ".#../J#L./.##./.###"),
    # A paradox pair with the one before: a half of the head is a shoulder.
    ("person", "Person sitting, head bowed", ".F../J##./.##./.###"),
    ("person", "Person in a boat, waving", "J.#../7##../7###F"),
    ("person", "Rower in a boat", "..#.../.##.../7####F"),
]


def hand(name, *pieces):
    """A figure placed piece by piece: (kind, corner, corner, ...) with
    corners as "x y" in lattice numbers."""
    b = Build()
    for kind, *corners in pieces:
        b.at(kind, *[tuple(c.split()) for c in corners])
    return Figure("person", name, b.parts())


def kneeling(name, hands):
    # Sitting back on the heels: the large triangles the back and the lap,
    # the head bowed on the shoulder, the forearms the medium triangle held
    # before the chest, a small triangle for the hands and one for the feet
    # behind, the parallelogram the knees.
    return hand(
        name,
        ("large", "0 0", "0 4h", "2h 2h"),
        ("large", "0 4h", "4h 4h", "2h 2h"),
        ("square", "0 0", "h h", "2h 0", "h -h"),
        ("medium", "h h", "3h h", "3h 3h"),
        ("small", *hands),
        ("small", "0 4h", "-1 4h", "0 4h-1"),
        ("parallelogram", "4h 4h", "6h 4h", "5h 3h", "3h 3h"),
    )


def rider():
    # The rider's cloak the two large triangles over the horse's back, the
    # horse's neck the parallelogram, its legs the medium triangle and a
    # small one, its tail the other small triangle.
    return hand(
        "Rider in a cloak",
        ("large", "-2 2", "0 2", "0 0"),
        ("large", "0 0", "0 2", "2 2"),
        ("square", "0 0", "h -h", "0 -2h", "-h -h"),
        ("medium", "2 2", "2-2h 2", "2 2+2h"),
        ("small", "-2 2", "-2 2+2h", "-2+h 2+h"),
        ("parallelogram", "2 2", "3 1", "3 0", "2 1"),
        ("small", "-2 2", "-3 3", "-2 3"),
    )


def horseman():
    # The horse's body the two large triangles, its legs the medium
    # triangle and the parallelogram, its head a small triangle; the rider
    # a small triangle with the square for a head.
    return hand(
        "Rider on a horse",
        ("large", "0 2h", "4h 2h", "2h 0"),
        ("large", "2h 0", "6h 0", "4h 2h"),
        ("medium", "4h 2h", "4h 2h+2", "4h-1 2h+1"),
        ("parallelogram", "1 2h", "1 2h+1", "0 2h+2", "0 2h+1"),
        ("small", "6h 0", "6h -1", "6h+1 -1"),
        ("small", "3h 0", "3h -1", "3h-1 0"),
        ("square", "3h -1", "4h -1-h", "3h -1-2h", "2h -1-h"),
    )


def runner():
    # Leaning forward: the torso a large triangle, the trailing leg the
    # other, the front leg the parallelogram and the medium triangle, the
    # small triangles the arms.
    return hand(
        "Runner leaning into the stride",
        ("large", "0 0", "2 0", "2 -2"),
        ("large", "0 0", "0 2", "-2 2"),
        ("square", "2 -2", "2+h -2-h", "2 -2-2h", "2-h -2-h"),
        ("parallelogram", "1 0", "2 0", "3 1", "2 1"),
        ("medium", "3 1", "3 1+2h", "3-2h 1"),
        ("small", "2 -1", "3 -1", "2 0"),
        ("small", "1 -2", "1 -1", "2 -2"),
    )


# Drawn on the grid, the large triangles a robe, a skirt or a load.
POSES = [
    ("person", "Person kneeling, arm held out", "..#./.J#L/J##./F##."),
    ("person", "Dancer in a wide skirt", "..#../.J#L./J###L/.7.7."),
    ("person", "Porter carrying a box", "##../###./.##./.7.7"),
    ("person", "Person bowing", "###+/##.+/#.../#..."),
    ("person", "Person sitting on a chair", ".#../##../###./#.#."),
    ("person", "Runner in a cloak", "..#./.J#+/J##./#.+#"),
    ("person", "Ferryman in a boat", ".#..../J#L.../7####F"),
    ("person", "Passenger in a boat", "..#.../.J#L../7####F"),
]

# This module's people; library.py adds those of figures.py and a few
# stick figures to make the people set.
PEOPLE = (
    [drawn(*row) for row in SEATED]
    + [
        kneeling("Person kneeling in prayer", ("3h h", "3h h-1", "3h-1 h")),
        kneeling("Person kneeling, hands held out", ("3h h", "3h+1 h", "3h h+1")),
        rider(),
        horseman(),
        runner(),
    ]
    + [drawn(*row) for row in POSES]
)
