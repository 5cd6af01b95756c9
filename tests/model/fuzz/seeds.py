#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Seeds for record_fuzz: the puzzles of a set as silhouettes, with pieces on
them, a few pixels off, and far off, then a release and Next/Prev steps.

    tests/model/fuzz/seeds.py data/tgwsets.gdb build-fuzz/records
"""
import struct
import sys
from pathlib import Path

RECORD = 2098


def shapes_of(record):
    count = struct.unpack_from("<h", record, 0)[0]
    shapes = []
    for k in range(max(0, min(count, 8))):
        base = 2 + k * 262
        n = struct.unpack_from("<h", record, base)[0]
        points = []
        for j in range(max(0, min(n, 5))):
            x, y = struct.unpack_from("<dd", record, base + 2 + j * 48 + 32)
            points.append((x, y))
        shapes.append(points)
    return shapes


def encode(shapes, raw=False, dx=0.0, dy=0.0):
    out = bytearray([len(shapes)])
    for k in range(8):
        points = shapes[k] if k < len(shapes) else []
        out.append(len(points))
        for j in range(5):
            x, y = points[j] if j < len(points) else (0.0, 0.0)
            x, y = x + dx, y + dy
            if raw:
                out += bytes([0x80]) + struct.pack("<dd", x, y)
            else:
                out += bytes([3]) + struct.pack("<hh", int(round(x * 4)), int(round(y * 4)))
    return bytes(out)


def step(kind, x, y):
    return struct.pack("<Bhh", kind, x, y)


def main():
    data = Path(sys.argv[1]).read_bytes()
    folder = Path(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    records = [data[i:i + RECORD] for i in range(0, len(data) - RECORD + 1, RECORD)]
    far = [[(300.0, -1e300), (300.0, 1e300), (300.0, 240.0)]]
    # A release (kinds 0 and 3 are left down and up) and Next, Prev (kind 9).
    steps = step(0, 300, 240) + step(3, 302, 241) + step(9, 0, 0) + step(9, 1, 0)
    for r, record in enumerate(records[::8]):
        shapes = shapes_of(record)
        for n, pieces in enumerate([encode(shapes), encode(shapes, dx=2, dy=-1), encode(shapes, dx=7)]):
            (folder / f"seed-{r}-{n}").write_bytes(pieces + encode(shapes) + steps)
        (folder / f"seed-{r}-far").write_bytes(encode(shapes) + encode(far, raw=True) + steps)


if __name__ == "__main__":
    main()
