#!/usr/bin/env python3
"""Writes src/filelayer/initdata/font_data.cpp: the built-in fonts SIMPLEX and GDT as shape files.

usage: scripts/make_fonts.py      (needs Debian's hershey-fonts-data)

Letters, digits and punctuation are Hershey's Roman Simplex; the drafting symbols are drawn here.
A capital is 21 units high, and the origin is on the baseline at the left of a character.
"""
import math
import struct
from dataclasses import dataclass
from pathlib import Path

HERSHEY = Path("/usr/share/hershey-fonts/rowmans.jhf")
OUTPUT = Path(__file__).resolve().parent.parent / "src/filelayer/initdata/font_data.cpp"

ABOVE, BELOW, BOTH_ORIENTATIONS = 21, 6, 2
BEARING = 3  # the least room on either side of a character
LINE_PITCH, VERTICAL_GAP = 35, 9
LINE_FEED, DEGREE, PLUS_MINUS, DIAMETER = 10, 256, 257, 258

END, PEN_DOWN, PEN_UP, DIVIDE, MULTIPLY = range(5)
MOVE, MOVES, BULGE_ARCS, VERTICAL_ONLY = 8, 9, 13, 14

ACKNOWLEDGEMENT = """\
// The letters derive from the Hershey Fonts, which were originally created by Dr. A. V. Hershey
// while working at the U. S. National Bureau of Standards. The format of the font data that they
// were taken from was originally created by James Hurt, Cognition, Inc., 900 Technology Park Drive,
// Billerica, MA 01821 (mit-eddie!ci-dandelion!hurt).
"""


@dataclass
class Glyph:
    """Each stroke is a list of points; a third number is the bulge of the arc that leads there."""

    advance: float
    strokes: list


def transformed(strokes, dx, dy=0, scale=1):
    return [[(x * scale + dx, y * scale + dy, *bulge) for x, y, *bulge in s] for s in strokes]


def read_hershey():
    """The printable ASCII characters, moved so that the strokes of most begin at the origin."""
    baseline = 9
    glyphs = {}
    for code, line in zip(range(ord(" "), ord("~") + 1), HERSHEY.read_text().splitlines()):
        left, right = (ord(c) - ord("R") for c in line[8:10])
        strokes = [[]]
        for x, y in zip(line[10::2], line[11::2]):
            if x == " ":
                strokes.append([])
            else:
                strokes[-1].append((ord(x) - ord("R"), baseline - (ord(y) - ord("R"))))
        strokes = [stroke for stroke in strokes if stroke]
        if strokes:
            xs = [x for stroke in strokes for x, _ in stroke]
            left, right = min(left, min(xs) - BEARING), max(right, max(xs) + BEARING)
        glyphs[code] = Glyph(right - left, transformed(strokes, -left - BEARING))
    return glyphs


def symbol(width, *strokes):
    return Glyph(width + 2 * BEARING, list(strokes))


def circle(x, y, radius):
    return [(x - radius, y), (x + radius, y, 1), (x - radius, y, 1)]


def arrow(x):
    """Points up and to the right."""
    return [(x, 0), (x + 9, 13.5)], [(x + 14, 21), (x + 6.5, 15), (x + 11.5, 12), (x + 14, 21)]


def circled(letter):
    xs = [x for stroke in letter.strokes for x, _ in stroke]
    inner = transformed(letter.strokes, 11.5 - (min(xs) + max(xs)) / 4, 5.25, 0.5)
    return symbol(23, circle(11.5, 10.5, 11.5), *inner)


def signs():
    return {
        DEGREE: symbol(8, circle(4, 17, 4)),
        PLUS_MINUS: symbol(16, [(8, 21), (8, 5)], [(0, 13), (16, 13)], [(0, 0), (16, 0)]),
        DIAMETER: symbol(18, circle(9, 10.5, 8.5), [(1, 0), (17, 21)]),
    }


def mirrored(glyph):
    width = glyph.advance - 2 * BEARING
    strokes = [[(width - x, y) for x, y in stroke] for stroke in glyph.strokes]
    return Glyph(glyph.advance, strokes)


def make_simplex():
    """Hershey's marks that are ornate, or of double strokes, give way to plain ones."""
    bracket = symbol(6, [(6, 25), (0, 25), (0, -7), (6, -7)])
    upper_half = [(8, 25), (6, 24), (5, 23), (4, 21), (4, 13), (3, 11), (2, 10)]
    brace = symbol(8, upper_half + [(0, 9)] + [(x, 18 - y) for x, y in reversed(upper_half)])
    marks = {
        "[": bracket,
        "]": mirrored(bracket),
        "{": brace,
        "}": mirrored(brace),
        "'": symbol(2, [(1, 21), (1, 14)]),  # these two are also feet and inches
        '"': symbol(7, [(1, 21), (1, 14)], [(6, 21), (6, 14)]),
        "`": symbol(4, [(0, 21), (4, 16)]),
        "^": symbol(12, [(0, 13), (6, 21), (12, 13)]),
        "~": symbol(16, [(0, 8), (8, 9, -0.5), (16, 10, 0.5)]),
        "_": Glyph(20, [[(-BEARING, -3), (20 - BEARING, -3)]]),  # joins its neighbours
    }
    return read_hershey() | signs() | {ord(mark): glyph for mark, glyph in marks.items()}


def make_gdt(simplex):
    """Capitals and digits as in SIMPLEX; the small letters are the symbols of tolerancing."""
    mid = ABOVE / 2
    profile = [(0, 4), (26, 4, -1)]
    square = [(0, 1.5), (18, 1.5), (18, 19.5), (0, 19.5), (0, 1.5)]
    cylinder = [circle(14, mid, 7), [(0, 0), (12, 21)], [(16, 0), (28, 21)]]
    target = [circle(12, mid, 7.5), [(0, mid), (24, mid)], [(12, -1.5), (12, 22.5)]]
    small_c = transformed(simplex[ord("C")].strokes, 0, 3, 0.75)
    symbols = {
        "a": symbol(24, [(21, 21), (0, 0), (24, 0)]),  # angularity
        "b": symbol(24, [(0, 0), (24, 0)], [(12, 0), (12, 21)]),  # perpendicularity
        "c": symbol(30, [(0, 3), (21, 3), (30, 18), (9, 18), (0, 3)]),  # flatness
        "d": symbol(26, profile + [(0, 4)]),  # profile of a surface
        "e": symbol(21, circle(mid, mid, mid)),  # circularity
        "f": symbol(21, [(0, 0), (12, 21)], [(9, 0), (21, 21)]),  # parallelism
        "g": symbol(28, *cylinder),  # cylindricity
        "h": symbol(14, *arrow(0)),  # circular runout
        "i": symbol(26, [(0, mid), (26, mid)], [(6, 17), (20, 17)], [(6, 4), (20, 4)]),  # symmetry
        "j": symbol(24, *target),  # position
        "k": symbol(26, profile),  # profile of a line
        "l": circled(simplex[ord("L")]),  # least material
        "m": circled(simplex[ord("M")]),  # maximum material
        "n": simplex[DIAMETER],
        "o": symbol(18, square),
        "p": circled(simplex[ord("P")]),  # projected zone
        "q": symbol(14, *small_c, [(6, 24), (6, -3), (14, -3)]),  # centre line
        "r": symbol(21, circle(mid, mid, mid), circle(mid, mid, 6)),  # concentricity
        "s": circled(simplex[ord("S")]),  # regardless of feature size
        "t": symbol(27, *arrow(0), *arrow(13), [(0, 0), (13, 0)]),  # total runout
        "u": symbol(26, [(0, mid), (26, mid)]),  # straightness
        "v": symbol(24, [(0, 16), (0, 0), (24, 0), (24, 16)]),  # counterbore
        "w": symbol(26, [(0, 16), (13, 0), (26, 16)]),  # countersink
        "x": symbol(18, [(0, 21), (18, 21)], [(9, 21), (9, 0)], [(2, 8), (9, 0), (16, 8)]),  # depth
        "y": symbol(34, [(4, 3), (30, mid), (4, 18), (4, 3)], [(0, mid), (34, mid)]),  # taper
        "z": symbol(28, [(0, 3), (28, 3), (0, 18), (0, 3)]),  # slope
        "`": simplex[PLUS_MINUS],
        "~": simplex[DEGREE],
    }
    older_signs = {127 + i: simplex[code] for i, code in enumerate((DEGREE, PLUS_MINUS, DIAMETER))}
    return simplex | {ord(letter): glyph for letter, glyph in symbols.items()} | older_signs


def encode(glyph):
    """Shape bytes. Those that need it are drawn on a grid of quarter units."""
    points = [point for stroke in glyph.strokes for point in stroke]
    grid = 1 if all(x == int(x) and y == int(y) for x, y, *_ in points) else 4
    pen = (0, 0)

    def step(x, y):
        nonlocal pen
        target = (math.floor(x * grid + 0.5), math.floor(y * grid + 0.5))
        offset, pen = [target[0] - pen[0], target[1] - pen[1]], target
        return offset

    def travel(x, y):
        dx, dy = step(x, y)
        if max(abs(dx), abs(dy)) > 127:
            return [MOVE, dx // 2, dy // 2, MOVE, dx - dx // 2, dy - dy // 2]
        return [MOVE, dx, dy] if dx or dy else []

    body = []
    for first, *rest in glyph.strokes:
        curved = any(len(point) > 2 for point in rest)
        body += travel(*first) + [PEN_DOWN, BULGE_ARCS if curved else MOVES]
        for x, y, *bulge in rest:
            if max(abs(x * grid - pen[0]), abs(y * grid - pen[1])) > 127:
                body += step((x + pen[0] / grid) / 2, (y + pen[1] / grid) / 2) + [0] * curved
            if (offset := step(x, y)) != [0, 0]:
                body += offset + [round(127 * sum(bulge))] * curved
        body += [0, 0, PEN_UP]
    body += travel(glyph.advance, 0)
    if grid != 1:
        body = [DIVIDE, grid, *body, MULTIPLY, grid]

    # In vertical text the pen is above the middle of a character, and goes on below it.
    middle = glyph.advance // 2 - BEARING
    enter = [VERTICAL_ONLY, MOVE, -middle, -ABOVE]
    leave = [VERTICAL_ONLY, MOVE, middle - glyph.advance, -VERTICAL_GAP]
    return [PEN_UP, *enter, *body, *leave, END]


def definition(name, codes):
    return name.encode() + b"\0" + struct.pack(f"{len(codes)}b", *codes)


def shape_file(name, glyphs):
    shapes = {code: definition("", encode(glyph)) for code, glyph in glyphs.items()}
    shapes[0] = definition(name, [ABOVE, BELOW, BOTH_ORIENTATIONS, END])
    shapes[LINE_FEED] = definition("", [PEN_UP, MOVE, 0, -LINE_PITCH, END])
    numbers = sorted(shapes)
    header = b"Vexal built-in shapes 1.1\r\n\x1a"
    counts = struct.pack("<3H", numbers[0], numbers[-1], len(numbers))
    index = b"".join(struct.pack("<2H", number, len(shapes[number])) for number in numbers)
    return header + counts + index + b"".join(shapes[number] for number in numbers)


def as_array(name, data):
    rows = (",".join(f"{byte:3}" for byte in data[i : i + 24]) for i in range(0, len(data), 24))
    body = "".join(f"    {row},\n" for row in rows)
    return f"constexpr std::uint8_t {name}[]{{\n{body}}};\n"


def main():
    simplex = make_simplex()
    OUTPUT.write_text(
        f"""\
// Written by scripts/make_fonts.py; change that, not this.
//
{ACKNOWLEDGEMENT}#include "filelayer/initdata/font_data.h"

namespace vexal {{
namespace {{

// clang-format off
{as_array("SIMPLEX", shape_file("SIMPLEX", simplex))}
{as_array("GDT", shape_file("GDT", make_gdt(simplex)))}// clang-format on

}}  // namespace

constinit const std::span<const std::uint8_t> simplexData = SIMPLEX;
constinit const std::span<const std::uint8_t> gdtData = GDT;

}}  // namespace vexal
"""
    )


if __name__ == "__main__":
    main()
