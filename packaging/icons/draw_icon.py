#!/usr/bin/env python3
"""Draws the program's icon: a rabbit's head on a green tile, in seven flat colours.

The shapes below are the icon's one source. From them this writes tolvaret.svg and
tolvaret-SIZE.png at every size a desktop asks for, beside this script. Each pixel
of a PNG takes the colour of the topmost shape that covers its centre, so the small
pictures stay crisp and keep the seven colours (16 or fewer, as a 32 x 32 program
icon must).

Usage: draw_icon.py [OUTPUT_DIR]
"""
import math
import pathlib
import struct
import sys
import zlib

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

GREEN = (0, 128, 0)
DARK = (43, 26, 14)
FUR = (154, 106, 60)
LIGHT = (222, 190, 150)
PINK = (232, 150, 160)
WHITE = (255, 255, 255)

OUTLINE = 0.035
EARS = [(0.37, 0.28, 0.085, 0.22, -12), (0.63, 0.28, 0.085, 0.22, 12)]
HEAD = (0.5, 0.64, 0.27, 0.23, 0)

# Bottom to top, in units of the icon's width: ("tile", margin, corner radius, colour)
# or ("ellipse", centre x, centre y, radius x, radius y, tilt in degrees, colour).
# An outlined shape is drawn twice: grown by OUTLINE in dark, then itself.
SHAPES = (
    [("tile", 0.02, 0.16, GREEN)]
    + [("ellipse", x, y, rx + OUTLINE, ry + OUTLINE, t, DARK) for x, y, rx, ry, t in EARS]
    + [("ellipse", HEAD[0], HEAD[1], HEAD[2] + OUTLINE, HEAD[3] + OUTLINE, 0, DARK)]
    + [("ellipse", x, y, rx, ry, t, FUR) for x, y, rx, ry, t in EARS]
    + [("ellipse", x, y + 0.02, rx * 0.45, ry * 0.75, t, PINK) for x, y, rx, ry, t in EARS]
    + [("ellipse", *HEAD, FUR)]
    + [("ellipse", 0.5, 0.76, 0.13, 0.085, 0, LIGHT)]
    + [("ellipse", x, 0.60, 0.045, 0.05, 0, DARK) for x in (0.40, 0.60)]
    + [("ellipse", x + 0.012, 0.585, 0.016, 0.016, 0, WHITE) for x in (0.40, 0.60)]
    + [("ellipse", 0.5, 0.71, 0.04, 0.03, 0, PINK)]
)


def covers(shape, x, y):
    if shape[0] == "tile":
        _, margin, radius, _ = shape
        dx = max(abs(x - 0.5) - (0.5 - margin - radius), 0)
        dy = max(abs(y - 0.5) - (0.5 - margin - radius), 0)
        return dx * dx + dy * dy <= radius * radius
    _, cx, cy, rx, ry, tilt, _ = shape
    c, s = math.cos(math.radians(tilt)), math.sin(math.radians(tilt))
    u, v = (x - cx) * c + (y - cy) * s, -(x - cx) * s + (y - cy) * c
    return (u / rx) ** 2 + (v / ry) ** 2 <= 1


def render(size):
    rows = []
    for row in range(size):
        pixels = []
        for column in range(size):
            x, y = (column + 0.5) / size, (row + 0.5) / size
            colour = (0, 0, 0, 0)
            for shape in SHAPES:
                if covers(shape, x, y):
                    colour = shape[-1] + (255,)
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


def svg():
    def colour(rgb):
        return "#%02x%02x%02x" % rgb
    elements = []
    for shape in SHAPES:
        if shape[0] == "tile":
            _, margin, radius, fill = shape
            elements.append(f'<rect x="{margin:g}" y="{margin:g}" width="{1 - 2 * margin:g}" '
                            f'height="{1 - 2 * margin:g}" rx="{radius:g}" fill="{colour(fill)}"/>')
        else:
            _, cx, cy, rx, ry, tilt, fill = shape
            turn = f' transform="rotate({tilt:g} {cx:g} {cy:g})"' if tilt else ""
            elements.append(f'<ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}"{turn} fill="{colour(fill)}"/>')
    body = "\n  ".join(elements)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 1 1">\n'
            f'  {body}\n</svg>\n')


if __name__ == "__main__":
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parent
    for size in SIZES:
        (out / f"tolvaret-{size}.png").write_bytes(png(render(size)))
    (out / "tolvaret.svg").write_text(svg())
