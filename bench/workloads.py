"""The drawings that the benchmark times. Each takes a scale for its number of entities."""
import math
import random

from dxf_writer import Drawing


def grid(count, pitch=10):
    side = math.ceil(math.sqrt(count))
    return [((i % side) * pitch, (i // side) * pitch) for i in range(count)]


def square(x, y, size):
    return [(x, y), (x + size, y), (x + size, y + size), (x, y + size)]


def wavy_ring(count):
    angles = (2 * math.pi * i / count for i in range(count))
    radii = ((angle, 300 + 30 * math.sin(40 * angle)) for angle in angles)
    return [(500 + r * math.cos(angle), 375 + r * math.sin(angle)) for angle, r in radii]


def new_drawing(layer_count=7):
    drawing = Drawing(1000, 750)
    for number in range(layer_count):
        drawing.layer(f"L{number}", 1 + number % 255)
    return drawing


def scatter_lines(drawing, count, layer_count):
    rng = random.Random(7)
    handles = []
    for _ in range(count):
        x, y = rng.uniform(0, 1000), rng.uniform(0, 750)
        end = (x + rng.uniform(-8, 8), y + rng.uniform(-8, 8), 0)
        handles.append(drawing.model.line(f"L{rng.randrange(layer_count)}", (x, y, 0), end))
    return handles


def lines(scale):
    """A survey: 200,000 short lines in changing colours."""
    drawing = new_drawing(40)
    scatter_lines(drawing, int(200_000 * scale), 40)
    return drawing


def plan(scale):
    """2,500 rooms of wide walls, nested blocks, arcs, splines and dashes."""
    drawing = new_drawing()
    drawing.linetype("DASHED", [1.5, -0.75])
    drawing.layer("AXES", 7, "DASHED")
    chair, table = drawing.block("CHAIR"), drawing.block("TABLE")
    chair.circle("0", (0, 0), 0.3)
    chair.arc("0", (0, 0), 0.4, 0, 180)
    table.polyline("0", square(-1, -1, 2), closed=True)
    for quarter, place in enumerate([(0, 1.5), (-1.5, 0), (0, -1.5), (1.5, 0)]):
        table.insert("0", chair, place, angle=90 * quarter)

    rng, model = random.Random(7), drawing.model
    for x, y in grid(int(2500 * scale)):
        model.polyline("L4", square(x, y, 9), closed=True, width=1.5)
        model.insert("L6", table, (x + 4.5, y + 4.5), angle=rng.uniform(0, 90))
        model.line("AXES", (x, y + 9.5), (x + 10, y + 9.5))
        model.arc("L2", (x + 1, y + 1), 1.5, 0, 90)
        for start in (1, 2.5, 4, 5.5):
            model.bezier("L0", [(x + start + k / 2, y + 7 + rng.random()) for k in range(4)])
    return drawing


def hatches(scale):
    """2,000 hatches with a round island, half patterned and half solid."""
    drawing = new_drawing()
    for i, (x, y) in enumerate(grid(int(2000 * scale))):
        loops = [square(x, y, 9), [(x + 3, y + 4.5, 1), (x + 6, y + 4.5, 1)]]
        drawing.model.hatch(f"L{i % 7}", loops, 0.25 if i % 2 else None)
    return drawing


def text(scale):
    """4,000 labels and 1,000 wrapped notes."""
    drawing = new_drawing()
    for i, (x, y) in enumerate(grid(int(5000 * scale))):
        if i % 5:
            drawing.model.text("0", (x, y), 2.5, f"R{i % 1000}")
        else:
            drawing.model.mtext("0", (x, y + 9), 2.5, r"see {\C1;D7} now", width=9)
    return drawing


def long_polyline(scale):
    drawing = new_drawing()
    drawing.model.polyline("0", wavy_ring(int(100_000 * scale)), closed=True, width=0.5)
    return drawing


def long_hatches(scale):
    drawing = new_drawing()
    drawing.model.hatch("L0", [wavy_ring(int(50_000 * scale))], None)
    drawing.model.hatch("L1", [wavy_ring(int(50_000 * scale))], 2)
    return drawing


def many_layers(scale):
    count = int(20_000 * scale)
    drawing = new_drawing(count)
    scatter_lines(drawing, 2 * count, count)
    return drawing


def many_blocks(scale):
    drawing = new_drawing()
    for i, place in enumerate(grid(int(20_000 * scale))):
        block = drawing.block(f"B{i}")
        block.line("0", (0, 0), (8, i % 8))
        drawing.model.insert("0", block, place)
    return drawing


def sorted_lines(scale):
    drawing = new_drawing()
    handles = scatter_lines(drawing, int(100_000 * scale), 7)
    drawing.draw_order = list(zip(handles, reversed(handles)))
    return drawing


COMPARED = [lines, plan, hatches, text]
SCALED = COMPARED + [long_polyline, long_hatches, many_layers, many_blocks, sorted_lines]
