#!/usr/bin/env python3
"""Draws examples/bracket.dxf, the technical sheet that heads the README.

usage: make_example.py [OUTPUT]
"""
import cmath
import math
import sys
from pathlib import Path

sys.dont_write_bytecode = True
from dxf_writer import Drawing, subclass

SHEET_WIDTH, SHEET_HEIGHT, MARGIN = 297, 210, 8
TEXT_HEIGHT, ARROW_LENGTH, TEXT_GAP = 3, 3, 1
QUARTER_BULGE = math.tan(math.pi / 8)
MIDDLE_CENTRE, BOTTOM_CENTRE = 5, 8
FLATNESS = "c"

# The bracket: a base, a web that carries a bored boss, and a rib between them.
BASE_HALF, BASE_DEPTH, BASE_HEIGHT = 50, 46, 12
WEB_HALF, WEB_DEPTH = 30, 10
AXIS_HEIGHT, BOSS_RADIUS, BOSS_DEPTH, BORE_RADIUS, CHAMFER = 48, 20, 28, 12, 1.5
RIB_HALF, RIB_FOOT, RIB_HEAD = 4, 43, 24
BOLT_X, BOLT_DEPTH, BOLT_RADIUS, SPOT_RADIUS, SPOT_DEPTH = 38, 34, 4.5, 7.5, 4
OIL_DEPTH, OIL_RADIUS = 14, 2
CORNER_RADIUS = BASE_HALF - BOLT_X
TOP = AXIS_HEIGHT + BOSS_RADIUS


def xy(point):
    return (point.real, point.imag)


class View:
    """Draws into model space about an origin of its own. Points are (x, y) or (x, y, bulge)."""

    def __init__(self, drawing, x, y):
        self.drawing, self.space, self.origin = drawing, drawing.model, complex(x, y)

    def at(self, point):
        return (point[0] + self.origin.real, point[1] + self.origin.imag, *point[2:])

    def line(self, layer, start, end):
        self.space.line(layer, self.at(start), self.at(end))

    def outline(self, layer, *points, closed=False):
        self.space.polyline(layer, [self.at(p) for p in points], closed)

    def circle(self, layer, centre, radius):
        self.space.circle(layer, self.at(centre), radius)

    def label(self, layer, at, text, height=TEXT_HEIGHT):
        self.space.mtext(layer, self.at(at), height, text, MIDDLE_CENTRE)

    def tolerance(self, symbol, value, *path):
        """A frame at the end of a leader. `symbol` is a letter of the tolerance font."""
        points = [self.at(p) for p in path]
        box = self.space.tolerance("Dimensions", points[-1], rf"{{\Fgdt;{symbol}}}%%v{value:g}")
        self.space.leader("Dimensions", points, box)

    def linear(self, first, second, offset, vertical=False, text="<>"):
        """Measures along x or y, on a line through `offset` of the other coordinate."""
        along = 1j if vertical else 1
        points = [complex(*self.at(p)) for p in (first, second)]
        through = self.origin + (offset if vertical else offset * 1j)
        start, end = (through + ((p - through) / along).real * along for p in points)

        picture = self.drawing.dimension_block()
        for point, foot in zip(points, (start, end)):
            outward = (foot - point) / abs(foot - point)
            picture.line("Dimensions", xy(point + outward), xy(foot + 1.5 * outward))
        picture.line("Dimensions", xy(start), xy(end))
        arrowhead(picture, start, start - end)
        arrowhead(picture, end, end - start)
        middle = write_along(picture, (start + end) / 2, along, text, abs(end - start))

        details = subclass("AcDbAlignedDimension", (13, xy(points[0])), (14, xy(points[1])))
        details += [(50, 90 * vertical)] + subclass("AcDbRotatedDimension")
        self.space.dimension("Dimensions", picture, 0, xy(end), middle, text, details)

    def radial(self, centre, radius, angle, reach, text, diameter=False):
        """Points at a circle from outside, with the text on a level shelf."""
        outward = cmath.rect(1, math.radians(angle))
        origin = complex(*self.at(centre))
        tip, knee = origin + radius * outward, origin + (radius + reach) * outward
        value = 2 * radius if diameter else radius
        letters = len(text.replace("<>", f"{value:g}").replace("%%c", "O"))
        shelf = math.copysign(0.85 * TEXT_HEIGHT * letters + 2, outward.real)

        picture = self.drawing.dimension_block()
        picture.polyline("Dimensions", [xy(tip), xy(knee), xy(knee + shelf)])
        arrowhead(picture, tip, -outward)
        middle = write_along(picture, knee + shelf / 2, 1, text, value)

        name = "AcDbDiametricDimension" if diameter else "AcDbRadialDimension"
        opposite = origin - radius * outward if diameter else origin
        details = subclass(name, (15, xy(tip)), (40, reach))
        kind = 3 if diameter else 4
        self.space.dimension("Dimensions", picture, kind, xy(opposite), middle, text, details)


def arrowhead(block, tip, direction, length=ARROW_LENGTH, layer="Dimensions"):
    back = -direction / abs(direction) * length
    block.triangle(layer, xy(tip), xy(tip + back * (1 + 1j / 6)), xy(tip + back * (1 - 1j / 6)))


def write_along(block, point, along, text, value):
    """Writes a measurement above a line, and returns the middle of the text."""
    angle = math.degrees(cmath.phase(along))
    shown = text.replace("<>", f"{round(value, 2):g}")
    foot = xy(point + 1j * along * TEXT_GAP)
    block.mtext("Dimensions", foot, TEXT_HEIGHT, shown, BOTTOM_CENTRE, angle)
    return xy(point + 1j * along * (TEXT_GAP + TEXT_HEIGHT / 2))


def rectangle(left, bottom, right, top):
    return [(left, bottom), (right, bottom), (right, top), (left, top)]


def web_tangent():
    """Where the right flank of the web touches the boss."""
    foot = complex(WEB_HALF, BASE_HEIGHT - AXIS_HEIGHT)
    turn = math.acos(BOSS_RADIUS / abs(foot))
    return xy(cmath.rect(BOSS_RADIUS, cmath.phase(foot) + turn) + AXIS_HEIGHT * 1j)


def on_circle(radius, x):
    return math.sqrt(radius**2 - x**2)


def front_view(view):
    axis = (0, AXIS_HEIGHT)
    view.outline("Outline", *rectangle(-BASE_HALF, 0, BASE_HALF, BASE_HEIGHT), closed=True)
    for radius in (BOSS_RADIUS, BORE_RADIUS + CHAMFER, BORE_RADIUS):
        view.circle("Outline", axis, radius)

    tangent_x, tangent_y = web_tangent()
    rib_top = AXIS_HEIGHT - on_circle(BOSS_RADIUS, RIB_HALF)
    face, floor = BASE_HEIGHT, BASE_HEIGHT - SPOT_DEPTH
    for side in (-1, 1):
        view.line("Outline", (side * WEB_HALF, BASE_HEIGHT), (side * tangent_x, tangent_y))
        view.line("Outline", (side * RIB_HALF, BASE_HEIGHT), (side * RIB_HALF, rib_top))
        oil = side * OIL_RADIUS
        view.line("Hidden", (oil, AXIS_HEIGHT + BORE_RADIUS), (oil, TOP))
        x = side * BOLT_X
        left, right = x - SPOT_RADIUS, x + SPOT_RADIUS
        layer = "Outline" if side > 0 else "Hidden"
        view.outline(layer, (left, face), (left, floor), (right, floor), (right, face))
        for wall in (x - BOLT_RADIUS, x + BOLT_RADIUS):
            view.line(layer, (wall, 0), (wall, floor))
        view.line("Centre", (x, -3), (x, BASE_HEIGHT + 3))
    view.line("Centre", (-BOSS_RADIUS - 4, AXIS_HEIGHT), (BOSS_RADIUS + 4, AXIS_HEIGHT))
    view.line("Centre", (0, -3), (0, TOP + 3))
    broken_out_section(view)
    cutting_plane(view, "A", -4, TOP + 4)

    view.linear((-BASE_HALF, 0), (-BOSS_RADIUS - 4, AXIS_HEIGHT), -BASE_HALF - 16, vertical=True)
    view.linear((-BASE_HALF, 0), (-BASE_HALF, BASE_HEIGHT), -BASE_HALF - 8, vertical=True)
    view.radial(axis, BOSS_RADIUS, 135, 9, "%%c<>", diameter=True)
    view.radial(axis, BORE_RADIUS, 40, 19, "%%c<> H7", diameter=True)
    view.tolerance(FLATNESS, 0.05, (BASE_HALF - 4, 0), (BASE_HALF - 4, -10), (BASE_HALF + 4, -10))


def broken_out_section(view):
    """Opens the base round its right bolt hole."""
    edge = [20, 27 + 4j, 16 + 8j, 23 + BASE_HEIGHT * 1j]
    view.space.bezier("Section", [view.at(xy(p)) for p in edge])

    def on_edge(t):
        return xy(sum(math.comb(3, k) * t**k * (1 - t) ** (3 - k) * p for k, p in enumerate(edge)))

    def hole_wall(side):
        spot, bolt = BOLT_X + side * SPOT_RADIUS, BOLT_X + side * BOLT_RADIUS
        floor = BASE_HEIGHT - SPOT_DEPTH
        return [(spot, BASE_HEIGHT), (spot, floor), (bolt, floor), (bolt, 0)]

    inner = [on_edge(step / 10) for step in range(11)] + hole_wall(-1)
    outer = [(BASE_HALF, 0), (BASE_HALF, BASE_HEIGHT)] + hole_wall(1)
    view.space.hatch("Section", [[view.at(p) for p in face] for face in (inner, outer)], 2)


def cutting_plane(view, letter, bottom, top):
    for y, outward in ((bottom, -1), (top, 1)):
        view.space.polyline("Outline", [view.at((0, y)), view.at((0, y + 6 * outward))], width=0.6)
        shaft = y + 4 * outward
        view.line("Outline", (-9, shaft), (-3, shaft))
        arrowhead(view.space, complex(*view.at((-0.3, shaft))), 1, 4, "Outline")
        view.label("Outline", (-13, shaft), letter, 4)


def plan_view(view):
    """Its origin is the middle of the back, so depths count downwards."""
    view.outline(
        "Outline",
        (-BASE_HALF, 0),
        (-BASE_HALF, -BOLT_DEPTH, QUARTER_BULGE),
        (-BOLT_X, -BASE_DEPTH),
        (BOLT_X, -BASE_DEPTH, QUARTER_BULGE),
        (BASE_HALF, -BOLT_DEPTH),
        (BASE_HALF, 0),
        closed=True,
    )
    tangent_x, _ = web_tangent()
    view.line("Outline", (-BOSS_RADIUS, -BOSS_DEPTH), (BOSS_RADIUS, -BOSS_DEPTH))
    view.line("Outline", (-RIB_HALF, -RIB_FOOT), (RIB_HALF, -RIB_FOOT))
    view.circle("Outline", (0, -OIL_DEPTH), OIL_RADIUS)

    bolt_hole = view.drawing.block("BOLT_HOLE")
    bolt_hole.circle("0", (0, 0), BOLT_RADIUS)
    bolt_hole.circle("0", (0, 0), SPOT_RADIUS)
    for arm in (SPOT_RADIUS + 2.5, (SPOT_RADIUS + 2.5) * 1j):
        bolt_hole.line("Centre", xy(-arm), xy(arm))

    for side in (-1, 1):
        web, rib = side * WEB_HALF, side * RIB_HALF
        view.outline("Outline", (web, 0), (web, -WEB_DEPTH), (side * tangent_x, -WEB_DEPTH))
        view.line("Outline", (side * BOSS_RADIUS, -WEB_DEPTH), (side * BOSS_RADIUS, -BOSS_DEPTH))
        view.line("Outline", (rib, -BOSS_DEPTH), (rib, -RIB_FOOT))
        view.line("Hidden", (side * BORE_RADIUS, 0), (side * BORE_RADIUS, -BOSS_DEPTH))
        view.space.insert("Outline", bolt_hole, view.at((side * BOLT_X, -BOLT_DEPTH)))
    view.line("Centre", (0, 3), (0, -BASE_DEPTH - 3))
    view.line("Centre", (-5, -OIL_DEPTH), (5, -OIL_DEPTH))

    view.linear((-WEB_HALF, 0), (WEB_HALF, 0), 7)
    view.linear((-BOLT_X, -BASE_DEPTH + 2), (BOLT_X, -BASE_DEPTH + 2), -BASE_DEPTH - 10)
    view.linear((-BASE_HALF, -BOLT_DEPTH), (BASE_HALF, -BOLT_DEPTH), -BASE_DEPTH - 18)
    view.linear((-BASE_HALF, 0), (-BASE_HALF + 2, -BOLT_DEPTH), -BASE_HALF - 8, vertical=True)
    view.radial((BOLT_X, -BOLT_DEPTH), BOLT_RADIUS, 50, 17, "2x %%c<>", diameter=True)
    view.radial((BOLT_X, -BOLT_DEPTH), CORNER_RADIUS, -35, 8, "R<>")


def section_view(view):
    """Cut along the rib, which by custom is not hatched. Its origin is the back lower edge."""
    low, high = AXIS_HEIGHT - BORE_RADIUS, AXIS_HEIGHT + BORE_RADIUS
    underside, mouth = AXIS_HEIGHT - BOSS_RADIUS, BOSS_DEPTH - CHAMFER
    front_wall, back_wall = OIL_DEPTH + OIL_RADIUS, OIL_DEPTH - OIL_RADIUS
    body = [(0, 0), (BASE_DEPTH, 0), (BASE_DEPTH, BASE_HEIGHT), (WEB_DEPTH, BASE_HEIGHT)]
    body += [(WEB_DEPTH, underside), (BOSS_DEPTH, underside), (BOSS_DEPTH, low - CHAMFER)]
    body += [(mouth, low), (0, low)]
    crown = [(front_wall, high), (mouth, high), (BOSS_DEPTH, high + CHAMFER), (BOSS_DEPTH, TOP)]
    faces = [body, rectangle(0, high, back_wall, TOP), crown + [(front_wall, TOP)]]

    view.space.hatch("Section", [[view.at(p) for p in face] for face in faces], 2)
    for face in faces:
        view.outline("Outline", *face, closed=True)
    for x, beyond in ((0, 0), (mouth, 0), (BOSS_DEPTH, CHAMFER)):
        view.line("Outline", (x, low - beyond), (x, high + beyond))
    for y in (high, TOP):
        view.line("Outline", (back_wall, y), (front_wall, y))
    view.line("Outline", (RIB_FOOT, BASE_HEIGHT), (RIB_HEAD, underside))
    view.line("Centre", (-4, AXIS_HEIGHT), (BOSS_DEPTH + 4, AXIS_HEIGHT))
    view.line("Centre", (OIL_DEPTH, high - 3), (OIL_DEPTH, TOP + 3))

    view.linear((0, TOP), (OIL_DEPTH, TOP + 3), TOP + 7)
    view.linear((0, TOP), (BOSS_DEPTH, TOP), TOP + 15)
    view.linear((0, 0), (BASE_DEPTH, 0), -8)
    view.linear((BASE_DEPTH, 0), (BOSS_DEPTH, TOP), BASE_DEPTH + 10, vertical=True)
    view.label("Outline", (BASE_DEPTH / 2, -16), "A - A", 4)

    finish = view.drawing.block("MACHINED")
    finish.polyline("0", [(-2.3, 4), (0, 0), (4.6, 8), (17.5, 8)])
    finish.line("0", (-2.3, 4), (2.3, 4))
    finish.text("0", (5.2, 4.5), 2.5, "Ra 1.6")
    view.space.insert("Notes", finish, view.at((6, low)))
    view.space.insert("Notes", finish, view.at((0, 10)), angle=90)


def frame(sheet):
    columns, rows = 6, 4
    right, top = SHEET_WIDTH - MARGIN, SHEET_HEIGHT - MARGIN
    sheet.outline("Frame", *rectangle(0, 0, SHEET_WIDTH, SHEET_HEIGHT), closed=True)
    sheet.space.polyline("Outline", rectangle(MARGIN, MARGIN, right, top), True, 0.5)

    width, height = (right - MARGIN) / columns, (top - MARGIN) / rows
    for column in range(columns):
        x = MARGIN + column * width
        for y in (0, top):
            sheet.label("Frame", (x + width / 2, y + MARGIN / 2), str(column + 1))
            if column:
                sheet.line("Frame", (x, y), (x, y + MARGIN))
    for row in range(rows):
        y = top - row * height
        for x in (0, right):
            sheet.label("Frame", (x + MARGIN / 2, y - height / 2), "ABCD"[row])
            if row:
                sheet.line("Frame", (x, y), (x + MARGIN, y))


def title_block(drawing):
    width, height, row, split = 120, 36, 11, 32
    block = drawing.block("TITLE_BLOCK")
    block.polyline("0", [(0, 0), (0, height), (width, height)], width=0.5)
    block.line("0", (split, 0), (split, height))
    block.line("0", (split, row), (width, row))
    block.line("0", (0, 2 * row), (width, 2 * row))
    block.mtext("Dimensions", (split / 2, (2 * row + height) / 2), 5, "VEXAL", MIDDLE_CENTRE)

    fields = [("TITLE", split, 2, 5.5, "BEARING BRACKET")]
    fields += [("MATERIAL", split, 1, 3.2, "EN-GJL-250"), ("MASS", 76, 1, 3.2, "0.7 kg")]
    fields += [("SCALE", 100, 1, 3.2, "1:1"), ("DRAWING", split, 0, 3.2, "VX-1015-01")]
    fields += [("SHEET", 76, 0, 3.2, "1 of 1"), ("REVISION", 100, 0, 3.2, "A")]
    for tag, x, level, size, _ in fields:
        y, ceiling = level * row, height if level == 2 else (level + 1) * row
        if x != split:
            block.line("0", (x, y), (x, ceiling))
        block.text("Frame", (x + 2, ceiling - 3.4), 1.9, tag)
        block.attribute_definition("0", (x + 2, y + 2.2), size, tag)
    block.insert("0", projection_symbol(drawing), (split / 2, row))

    corner = (SHEET_WIDTH - MARGIN - width, MARGIN)
    drawing.model.insert("Outline", block, corner, attributes={f[0]: f[-1] for f in fields})


def projection_symbol(drawing):
    """A cone in first-angle projection."""
    symbol = drawing.block("FIRST_ANGLE")
    symbol.polyline("0", [(-11, -2.2), (-1.5, -4.5), (-1.5, 4.5), (-11, 2.2)], closed=True)
    for radius in (2.2, 4.5):
        symbol.circle("0", (6.5, 0), radius)
    symbol.line("Centre", (-13, 0), (13, 0))
    symbol.line("Centre", (6.5, -6.5), (6.5, 6.5))
    return symbol


def seal(sheet):
    sheet.space.torus("Notes", (162, 150), BORE_RADIUS + 3, 3, 60)
    sheet.space.mtext("Outline", (162, 133), 3.2, "SEAL 24 x 6", MIDDLE_CENTRE)


def notes(sheet):
    lines = [
        "1.  Dimensions in millimetres, %%p0.2 unless stated.",
        "2.  Counterbore both holes %%c15, 4 deep.",
        "3.  Chamfer the bore 1.5 x 45%%d.",
        "4.  Break all sharp edges.",
    ]
    sheet.space.text("Outline", (175, 76), 3.2, "NOTES")
    sheet.space.mtext("Notes", (175, 72), 2.7, r"\P".join(lines))


def make_drawing():
    style = [(41, ARROW_LENGTH), (42, 1), (44, 1.5), (140, TEXT_HEIGHT), (147, TEXT_GAP), (77, 1)]
    drawing = Drawing(SHEET_WIDTH, SHEET_HEIGHT, style)
    drawing.linetype("HIDDEN", [2, -1])
    drawing.linetype("CENTER", [7, -1.2, 1.2, -1.2])
    drawing.layer("Outline", 7, lineweight=50)
    drawing.layer("Hidden", 8, "HIDDEN")
    drawing.layer("Centre", 20, "CENTER", 18)
    drawing.layer("Section", 42, lineweight=18)
    drawing.layer("Dimensions", 140, lineweight=18)
    drawing.layer("Notes", 102)
    drawing.layer("Frame", 8)

    sheet = View(drawing, 0, 0)
    frame(sheet)
    title_block(drawing)
    front_view(View(drawing, 86, 110))
    plan_view(View(drawing, 86, 83))
    section_view(View(drawing, 200, 110))
    seal(sheet)
    notes(sheet)
    return drawing


if __name__ == "__main__":
    default = Path(__file__).resolve().parent.parent / "examples" / "bracket.dxf"
    make_drawing().save(sys.argv[1] if len(sys.argv) > 1 else default)
