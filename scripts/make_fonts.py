#!/usr/bin/env python3
"""Writes src/filelayer/initdata/font_data.cpp: the built-in fonts SIMPLEX and GDT as shape files.

usage: scripts/make_fonts.py      (needs Debian's hershey-fonts-data)

Letters, digits and punctuation are Hershey's Roman Simplex; the drafting symbols, and the letters
and signs of Latin-1 beyond ASCII, are drawn here from its strokes. A capital is 21 units high, a
small letter 14, and the origin is on the baseline at the left of a character.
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


def older_signs(simplex):
    """The shape fonts of the first releases kept the three signs at 127 to 129, and their texts
    still ask for them there, as "%%129" or in bytes that name them so."""
    return {127 + i: simplex[code] for i, code in enumerate((DEGREE, PLUS_MINUS, DIAMETER))}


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


# Accents sit in a band, its bottom and its height, above the letter: above a small letter up to
# the height of a capital, and above a capital no higher than the brackets reach.
SMALL, SMALL_ACCENTS, CAPITAL_ACCENTS = 14, (16.5, 4), (22, 3)


def ink(strokes):
    xs = [x for stroke in strokes for x, *_ in stroke]
    ys = [y for stroke in strokes for _, y, *_ in stroke]
    return min(xs), max(xs), min(ys), max(ys)


def fitted(advance, strokes):
    """Keeps the ink at least BEARING from either neighbour, widening the character if need be."""
    left, right = ink(strokes)[:2]
    shift = math.ceil(max(0, -left))
    widening = math.ceil(max(0, right + shift - (advance - 2 * BEARING)))
    return Glyph(advance + shift + widening, transformed(strokes, shift))


def dot(x, y):
    """As Hershey's full stop."""
    return [(x, y + 1), (x - 1, y), (x, y - 1), (x + 1, y), (x, y + 1)]


def grave(x, band):
    bottom, height = band
    return [[(x - 1.5, bottom + height), (x + 1.5, bottom)]]


def acute(x, band):
    bottom, height = band
    return [[(x - 1.5, bottom), (x + 1.5, bottom + height)]]


def circumflex(x, band):
    bottom, height = band
    return [[(x - 3.5, bottom), (x, bottom + height), (x + 3.5, bottom)]]


def tilde(x, band):
    """A small "~", turning at a quarter and three quarters of its width."""
    bottom, height = band
    low, high = bottom + height * 0.35, bottom + height * 0.65
    return [[(x - 4, low), (x, (low + high) / 2, -0.5), (x + 4, high, 0.5)]]


def diaeresis(x, band):
    bottom, height = band
    return [dot(x - 3, bottom + height - 1), dot(x + 3, bottom + height - 1)]


def ring(x, band):
    bottom, height = band
    radius = height / 2
    return [circle(x, bottom + radius, radius)]


def macron(x, band):
    bottom, height = band
    return [[(x - 4, bottom + height / 2), (x + 4, bottom + height / 2)]]


def cedilla(x, _band=None):
    """Hangs from the middle of the letter's foot."""
    return [[(x, 0), (x, -2), (x + 2, -3.5), (x + 2, -5), (x, -6), (x - 2, -6)]]


def with_mark(letter, mark, band):
    left, right = ink(letter.strokes)[:2]
    return fitted(letter.advance, letter.strokes + mark((left + right) / 2, band))


def simplex_letters(simplex):
    return lambda letter: simplex[ord(letter)]


def placed(glyph, x, y, scale):
    """Scaled, with the left of its ink at x and its baseline at y."""
    left = ink(glyph.strokes)[0] * scale
    return transformed(glyph.strokes, x - left, y, scale)


def turned(glyph):
    """Turned half a turn about the middle of the small letters, as ¿ and ¡ are."""
    left, right = ink(glyph.strokes)[:2]
    strokes = [[(left + right - x, SMALL - y) for x, y in stroke] for stroke in glyph.strokes]
    return Glyph(glyph.advance, strokes)


def signs_of_latin1(simplex):
    """The signs between the blank and the capitals."""
    c = simplex_letters(simplex)
    mid = 9  # the height of "-" and "+"

    def superscript(digit):
        return fitted(0, placed(c(digit), 0, ABOVE / 2, 0.5))

    def fraction(numerator, denominator):
        slash = [(3, 0), (14, 21)]
        return symbol(17, *placed(c(numerator), 0, ABOVE / 2, 0.5),
                      *placed(c(denominator), 10, 0, 0.5), slash)

    def ordinal(letter):
        small = placed(c(letter), 0, 13, 0.5)
        width = math.ceil(ink(small)[1])
        return symbol(width, *small, [(0, 11), (width, 11)])

    def marked(letter, *strokes):
        return fitted(c(letter).advance, c(letter).strokes + list(strokes))

    def guillemets(tip, tail):
        return symbol(11, *([(x + tail, 12), (x + tip, 7), (x + tail, 2)] for x in (0, 6)))

    cent = sum(ink(c("c").strokes)[:2]) / 2
    pound = [(13, 18), (12, 20), (10, 21), (8, 21), (6, 20), (5, 18), (5, 4), (4, 2), (2, 0),
             (0, 0), (14, 0)]
    corners = ((1, 1), (-1, 1), (-1, -1), (1, -1))
    currency = [circle(10.5, mid, 5)] + [
        [(10.5 + 3.5 * dx, mid + 3.5 * dy), (10.5 + 5.3 * dx, mid + 5.3 * dy)] for dx, dy in corners
    ]
    # Two of "s", the one above the other, whose bowls make the ring in the middle.
    (s_stroke,) = c("s").strokes
    section = transformed([s_stroke[:-2]], 0, 7) + [s_stroke[2:]]
    pilcrow = [(10, 21), (6, 21), (4, 20), (3, 19), (2, 17), (2, 15), (3, 13), (4, 12), (6, 11),
               (10, 11)]
    return {
        0xA0: simplex[ord(" ")],  # no-break space
        0xA1: turned(c("!")),
        0xA2: marked("c", [(cent, 17), (cent, -3)]),  # cent
        0xA3: symbol(14, pound, [(1, 11), (10, 11)]),  # pound
        0xA4: symbol(14, *currency),
        0xA5: marked("Y", [(3, 8), (13, 8)], [(3, 4), (13, 4)]),  # yen
        0xA6: Glyph(8, [[(1, 25), (1, 11)], [(1, 7), (1, -7)]]),  # broken bar
        0xA7: symbol(11, *section),
        0xA8: symbol(8, *diaeresis(4, SMALL_ACCENTS)),
        0xA9: circled(c("C")),  # copyright
        0xAA: ordinal("a"),
        0xAB: guillemets(0, 5),
        0xAC: symbol(18, [(0, mid), (18, mid), (18, mid - 5)]),  # not
        0xAD: simplex[ord("-")],  # soft hyphen
        0xAE: circled(c("R")),  # registered
        0xAF: symbol(8, *macron(4, SMALL_ACCENTS)),
        0xB0: simplex[DEGREE],
        0xB1: simplex[PLUS_MINUS],
        0xB2: superscript("2"),
        0xB3: superscript("3"),
        0xB4: symbol(3, *acute(1.5, SMALL_ACCENTS)),
        0xB5: marked("u", [(1, 4), (1, -7)]),  # micro
        0xB6: symbol(12, pilcrow, [(10, 21), (10, 0)], [(14, 21), (14, 0)], [(10, 21), (14, 21)]),
        0xB7: Glyph(c(".").advance, transformed(c(".").strokes, 0, mid - 1)),  # middle dot
        0xB8: symbol(4, *cedilla(2)),
        0xB9: superscript("1"),
        0xBA: ordinal("o"),
        0xBB: guillemets(5, 0),
        0xBC: fraction("1", "4"),
        0xBD: fraction("1", "2"),
        0xBE: fraction("3", "4"),
        0xBF: turned(c("?")),
    }


def letters_of_latin1(simplex):
    """Each accented letter is its base letter and its accent; the rest are drawn from strokes of
    the letters that they resemble."""
    c = simplex_letters(simplex)
    dotless_i = Glyph(c("i").advance, [s for s in c("i").strokes if ink([s])[3] <= SMALL])
    marks = {"`": grave, "'": acute, "^": circumflex, "~": tilde, ":": diaeresis, "o": ring}
    accented = {
        0xC0: "A`", 0xC1: "A'", 0xC2: "A^", 0xC3: "A~", 0xC4: "A:", 0xC8: "E`", 0xC9: "E'",
        0xCA: "E^", 0xCB: "E:", 0xCC: "I`", 0xCD: "I'", 0xCE: "I^", 0xCF: "I:", 0xD1: "N~",
        0xD2: "O`", 0xD3: "O'", 0xD4: "O^", 0xD5: "O~", 0xD6: "O:", 0xD9: "U`", 0xDA: "U'",
        0xDB: "U^", 0xDC: "U:", 0xDD: "Y'",
        0xE0: "a`", 0xE1: "a'", 0xE2: "a^", 0xE3: "a~", 0xE4: "a:", 0xE5: "ao", 0xE8: "e`",
        0xE9: "e'", 0xEA: "e^", 0xEB: "e:", 0xEC: "i`", 0xED: "i'", 0xEE: "i^", 0xEF: "i:",
        0xF1: "n~", 0xF2: "o`", 0xF3: "o'", 0xF4: "o^", 0xF5: "o~", 0xF6: "o:", 0xF9: "u`",
        0xFA: "u'", 0xFB: "u^", 0xFC: "u:", 0xFD: "y'", 0xFF: "y:",
    }  # fmt: skip
    glyphs = {}
    for code, (letter, mark) in accented.items():
        base = dotless_i if letter == "i" else c(letter)
        band = CAPITAL_ACCENTS if letter.isupper() else SMALL_ACCENTS
        glyphs[code] = with_mark(base, marks[mark], band)

    # Å wears its ring on the apex: the band above a capital is too shallow for a ring.
    glyphs[0xC5] = with_mark(c("A"), lambda x, _: [circle(x, ABOVE + 2, 2)], None)
    glyphs[0xC7] = with_mark(c("C"), cedilla, None)
    glyphs[0xE7] = with_mark(c("c"), cedilla, None)

    d_stem = ink(c("D").strokes)[0]
    p_stem, p_bowl = c("P").strokes
    (p_top, p_foot), small_p_bowl = c("p").strokes
    ash = [[(0, 0), (9, 21)], [(3, 7), (9, 7)], [(9, 21), (9, 0)], [(9, 21), (21, 21)],
           [(9, 11), (17, 11)], [(9, 0), (21, 0)]]
    eth = [[(13, 7), (12, 15), (9, 19), (5, 21)], [(5, 15), (11, 19)]]
    sharp_s = [(0, 0), (0, 17), (8, 17, -1), (5, 11, -0.5), (4, 0, -1), (2, 1)]
    glyphs |= {
        0xC6: symbol(21, *ash),
        0xD0: fitted(c("D").advance, c("D").strokes + [[(d_stem - 3, 11), (d_stem + 5, 11)]]),
        0xD7: symbol(12, [(0, 3), (12, 15)], [(0, 15), (12, 3)]),  # multiplication
        0xD8: fitted(c("O").advance, c("O").strokes + [[(0, -1), (16, 22)]]),
        0xDE: Glyph(c("P").advance, [p_stem, *transformed([p_bowl], 0, -5)]),  # thorn
        0xDF: symbol(10, sharp_s),
        0xE6: symbol(24, *c("a").strokes, *transformed(c("e").strokes, 11)),
        0xF0: fitted(c("o").advance, c("o").strokes + eth),
        0xF7: symbol(18, [(0, 9), (18, 9)], dot(9, 15), dot(9, 3)),  # division
        0xF8: fitted(c("o").advance, c("o").strokes + [[(0, -1), (13, 15)]]),
        0xFE: Glyph(c("p").advance, [[(p_top[0], ABOVE), p_foot], small_p_bowl]),  # thorn
    }
    return glyphs


def make_latin1(simplex):
    return signs_of_latin1(simplex) | letters_of_latin1(simplex)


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
    return simplex | {ord(letter): glyph for letter, glyph in symbols.items()} | older_signs(simplex)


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
    ascii_simplex = make_simplex()
    simplex = ascii_simplex | make_latin1(ascii_simplex) | older_signs(ascii_simplex)
    OUTPUT.write_text(
        f"""\
// Written by scripts/make_fonts.py; change that, not this.
//
{ACKNOWLEDGEMENT}#include "filelayer/initdata/font_data.h"

namespace vexal {{
namespace {{

// clang-format off
{as_array("SIMPLEX", shape_file("SIMPLEX", simplex))}
{as_array("GDT", shape_file("GDT", make_gdt(ascii_simplex)))}// clang-format on

}}  // namespace

constinit const std::span<const std::uint8_t> simplexData = SIMPLEX;
constinit const std::span<const std::uint8_t> gdtData = GDT;

}}  // namespace vexal
"""
    )


if __name__ == "__main__":
    main()
