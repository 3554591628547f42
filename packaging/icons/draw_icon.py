#!/usr/bin/env python3
"""Draws the program's icon: a rabbit's head on a green tile, in seven flat colours.

Writes tolvaret-32.png and tolvaret-256.png beside this script. Each pixel takes the
colour of the topmost shape that covers its centre, so the small icon stays crisp.
"""
import math
import pathlib
import struct
import zlib

TRANSPARENT = (0, 0, 0, 0)
GREEN = (0, 128, 0, 255)
DARK = (43, 26, 14, 255)
FUR = (154, 106, 60, 255)
LIGHT = (222, 190, 150, 255)
PINK = (232, 150, 160, 255)
WHITE = (255, 255, 255, 255)


def rounded_square(margin, radius):
    def inside(x, y):
        dx = max(abs(x - 0.5) - (0.5 - margin - radius), 0)
        dy = max(abs(y - 0.5) - (0.5 - margin - radius), 0)
        return dx * dx + dy * dy <= radius * radius
    return inside


def ellipse(cx, cy, rx, ry, tilt_degrees=0.0):
    c, s = math.cos(math.radians(tilt_degrees)), math.sin(math.radians(tilt_degrees))
    def inside(x, y):
        u, v = (x - cx) * c + (y - cy) * s, -(x - cx) * s + (y - cy) * c
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1
    return inside


OUTLINE = 0.035

# Bottom to top. An outlined shape is drawn twice: grown by OUTLINE in dark, then itself.
EARS = [(0.37, 0.28, 0.085, 0.22, -12), (0.63, 0.28, 0.085, 0.22, 12)]
HEAD = (0.5, 0.64, 0.27, 0.23)
SHAPES = (
    [(rounded_square(0.02, 0.16), GREEN)]
    + [(ellipse(x, y, rx + OUTLINE, ry + OUTLINE, t), DARK) for x, y, rx, ry, t in EARS]
    + [(ellipse(*HEAD[:2], HEAD[2] + OUTLINE, HEAD[3] + OUTLINE), DARK)]
    + [(ellipse(x, y, rx, ry, t), FUR) for x, y, rx, ry, t in EARS]
    + [(ellipse(x, y + 0.02, rx * 0.45, ry * 0.75, t), PINK) for x, y, rx, ry, t in EARS]
    + [(ellipse(*HEAD), FUR)]
    + [(ellipse(0.5, 0.76, 0.13, 0.085), LIGHT)]
    + [(ellipse(x, 0.60, 0.045, 0.05), DARK) for x in (0.40, 0.60)]
    + [(ellipse(x + 0.012, 0.585, 0.016, 0.016), WHITE) for x in (0.40, 0.60)]
    + [(ellipse(0.5, 0.71, 0.04, 0.03), PINK)]
)


def render(size):
    rows = []
    for row in range(size):
        pixels = []
        for column in range(size):
            x, y = (column + 0.5) / size, (row + 0.5) / size
            colour = TRANSPARENT
            for inside, fill in SHAPES:
                if inside(x, y):
                    colour = fill
            pixels.append(colour)
        rows.append(pixels)
    return rows


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    here = pathlib.Path(__file__).parent
    for size in (32, 256):
        (here / f"tolvaret-{size}.png").write_bytes(png(render(size)))
