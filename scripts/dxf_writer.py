"""Just enough of a DXF writer for the drawings that we make ourselves. It writes AC1015.

A group is a pair of a code and a value; a point stands for its two or three groups. A new kind of
entity is one more method of `Block`.
"""
import math


def format_groups(groups):
    for code, value in groups:
        if isinstance(value, tuple):
            yield from format_groups((code + 10 * i, float(v)) for i, v in enumerate(value))
        elif isinstance(value, float):
            yield f"{code}\n{round(value, 6) + 0.0}\n"
        else:
            yield f"{code}\n{value}\n"


def subclass(name, *groups):
    return [(100, name), *groups]


class Block:
    """A list of entities: model space, paper space or the definition of a block."""

    def __init__(self, drawing, name):
        self.drawing = drawing
        self.name = name
        self.handle = drawing.new_handle()
        self.attribute_definitions = []
        self.groups = []

    def add(self, kind, layer, body, owner=None):
        handle = self.drawing.new_handle()
        self.groups += [(0, kind), (5, handle), (330, owner or self.handle)]
        self.groups += subclass("AcDbEntity", (8, layer)) + body
        return handle

    def line(self, layer, start, end):
        return self.add("LINE", layer, subclass("AcDbLine", (10, start), (11, end)))

    def circle(self, layer, centre, radius):
        return self.add("CIRCLE", layer, subclass("AcDbCircle", (10, centre), (40, radius)))

    def arc(self, layer, centre, radius, start, end):
        circle = subclass("AcDbCircle", (10, centre), (40, radius))
        return self.add("ARC", layer, circle + subclass("AcDbArc", (50, start), (51, end)))

    def triangle(self, layer, a, b, c):
        return self.add("SOLID", layer, subclass("AcDbTrace", (10, a), (11, b), (12, c), (13, c)))

    def polyline(self, layer, vertices, closed=False, width=0):
        """A vertex is (x, y) or (x, y, bulge)."""
        body = subclass("AcDbPolyline", (90, len(vertices)), (70, int(closed)), (43, width))
        for x, y, *bulge in vertices:
            body += [(10, (x, y)), *((42, b) for b in bulge)]
        return self.add("LWPOLYLINE", layer, body)

    def bezier(self, layer, points):
        """A spline of one span, from its control points."""
        body = subclass("AcDbSpline", (70, 8), (71, len(points) - 1), (72, 2 * len(points)))
        body += [(73, len(points)), (74, 0), *[(40, 0)] * len(points), *[(40, 1)] * len(points)]
        return self.add("SPLINE", layer, body + [(10, (x, y, 0)) for x, y in points])

    def hatch(self, layer, loops, spacing):
        """Inside loops of (x, y) or (x, y, bulge): lines at 45 degrees, or without a spacing solid."""
        body = subclass("AcDbHatch", (10, (0, 0, 0)), (210, (0, 0, 1)))
        body += [(2, "_USER" if spacing else "SOLID"), (70, int(not spacing)), (71, 0), (91, len(loops))]
        for loop in loops:
            body += [(92, 3), (72, 1), (73, 1), (93, len(loop))]
            for x, y, *bulge in loop:
                body += [(10, (x, y)), (42, bulge[0] if bulge else 0)]
            body += [(97, 0)]
        if not spacing:
            return self.add("HATCH", layer, body + [(75, 0), (76, 1), (98, 0)])
        step = spacing / math.sqrt(2)
        body += [(75, 0), (76, 0), (52, 45), (41, spacing), (77, 0), (78, 1)]
        body += [(53, 45), (43, 0), (44, 0), (45, -step), (46, step), (79, 0), (98, 0)]
        return self.add("HATCH", layer, body)

    def torus(self, layer, centre, major_radius, minor_radius, tilt):
        """A solid whose axis is tilted from Z, about X, by so many degrees."""
        cos, sin = math.cos(math.radians(tilt)), math.sin(math.radians(tilt))
        axes = f"1 0 0 0 {cos:.9f} {sin:.9f} 0 {-sin:.9f} {cos:.9f}"
        sat = [
            *("400 0 1 0", "5 Vexal 5 Vexal 1 -", "1 1e-06 1e-10"),
            "body $-1 $1 $-1 $5 #",
            "lump $-1 $-1 $2 $0 #",
            "shell $-1 $-1 $-1 $3 $-1 $1 #",
            "face $-1 $-1 $-1 $2 $-1 $4 forward single #",
            f"torus-surface $-1 0 0 0 0 0 1 {major_radius} {minor_radius} 1 0 0 forward_v I I I I #",
            f"transform $-1 {axes} {centre[0]} {centre[1]} 0 1 rotate no_reflect no_shear #",
        ]
        scrambled = ("".join(c if c == " " else chr(159 - ord(c)) for c in line) for line in sat)
        body = subclass("AcDbModelerGeometry", (70, 1), *((1, line) for line in scrambled))
        return self.add("3DSOLID", layer, body)

    def text(self, layer, start, height, text):
        return self.add("TEXT", layer, text_groups(start, height, text) + subclass("AcDbText"))

    def mtext(self, layer, at, height, text, attachment=1, angle=0, width=0):
        """`attachment` counts from 1 at the top left to 9 at the bottom right."""
        direction = (math.cos(math.radians(angle)), math.sin(math.radians(angle)), 0)
        body = subclass("AcDbMText", (10, at), (40, height), (41, width), (71, attachment), (72, 1))
        return self.add("MTEXT", layer, body + [(1, text), (11, direction)])

    def tolerance(self, layer, at, text):
        """`at` is the middle of the frame's left edge."""
        body = subclass("AcDbFcf", (3, "Standard"), (10, at), (1, text), (11, (1, 0, 0)))
        return self.add("TOLERANCE", layer, body)

    def leader(self, layer, vertices, tolerance):
        """From the arrowhead to a tolerance, given by its handle."""
        body = subclass("AcDbLeader", (3, "Standard"), (71, 1), (72, 0), (73, 1), (74, 0), (75, 0))
        body += [(76, len(vertices)), *((10, (x, y, 0)) for x, y in vertices), (340, tolerance)]
        return self.add("LEADER", layer, body)

    def attribute_definition(self, layer, start, height, tag):
        self.attribute_definitions.append((layer, start, height, tag))
        definition = subclass("AcDbAttributeDefinition", (3, tag), (2, tag), (70, 0))
        return self.add("ATTDEF", layer, text_groups(start, height, "") + definition)

    def insert(self, layer, block, at, scale=1, angle=0, attributes=None):
        """An insert with attributes, given by tag, is neither scaled nor turned."""
        body = subclass("AcDbBlockReference", (66, int(bool(attributes))), (2, block.name), (10, at))
        body += [(41, scale), (42, scale), (43, scale), (50, angle)]
        insert = self.add("INSERT", layer, body)
        if attributes:
            for own_layer, (x, y), height, tag in block.attribute_definitions:
                text = text_groups((at[0] + x, at[1] + y), height, attributes[tag])
                attribute = subclass("AcDbAttribute", (2, tag), (70, 0))
                self.add("ATTRIB", own_layer, text + attribute, insert)
            self.add("SEQEND", layer, [], insert)
        return insert

    def dimension(self, layer, picture, kind, definition_point, text_middle, text, details):
        body = subclass("AcDbDimension", (2, picture.name), (10, definition_point))
        body += [(11, text_middle), (70, 32 + kind), (1, text), (3, "Standard")]
        return self.add("DIMENSION", layer, body + details)

    def definition(self, with_entities=True):
        flags = int(self.name.startswith("*D")) + 2 * bool(self.attribute_definitions)
        entities, self.groups = self.groups, []
        begin = subclass("AcDbBlockBegin", (2, self.name), (70, flags), (10, (0, 0, 0)))
        self.add("BLOCK", "0", begin + [(3, self.name), (1, "")])
        self.groups += entities if with_entities else []
        self.add("ENDBLK", "0", subclass("AcDbBlockEnd"))
        definition, self.groups = self.groups, entities
        return definition


def text_groups(start, height, text):
    return subclass("AcDbText", (10, start), (40, height), (1, text))


class Drawing:
    TABLES = {
        "VPORT": "AcDbViewportTableRecord",
        "LTYPE": "AcDbLinetypeTableRecord",
        "LAYER": "AcDbLayerTableRecord",
        "STYLE": "AcDbTextStyleTableRecord",
        "VIEW": "AcDbViewTableRecord",
        "UCS": "AcDbUCSTableRecord",
        "APPID": "AcDbRegAppTableRecord",
        "DIMSTYLE": "AcDbDimStyleTableRecord",
        "BLOCK_RECORD": "AcDbBlockTableRecord",
    }

    def __init__(self, width, height, dimension_style=()):
        """Model space reaches from the origin to (width, height), in millimetres."""
        self.size = (width, height)
        self.last_handle = 0
        self.records = {table: [] for table in self.TABLES}
        self.blocks = []
        self.draw_order = []  # pairs of an entity of model space and the handle to sort it by
        self.model = self.block("*Model_Space")
        self.paper = self.block("*Paper_Space")

        view = [(10, (0, 0)), (11, (1, 1)), (12, (width / 2, height / 2)), (16, (0, 0, 1))]
        self.record("VPORT", "*Active", view + [(17, (0, 0, 0)), (40, height), (41, width / height)])
        for name in ("ByBlock", "ByLayer", "Continuous"):
            self.linetype(name, [])
        self.layer("0", 7)
        self.record("STYLE", "Standard", [(40, 0), (41, 1), (50, 0), (71, 0), (3, "simplex.shx")])
        self.record("APPID", "ACAD", [])
        self.record("DIMSTYLE", "Standard", list(dimension_style))

    def new_handle(self):
        self.last_handle += 1
        return f"{self.last_handle:X}"

    def record(self, table, name, groups, handle=None):
        self.records[table].append((handle or self.new_handle(), [(2, name), (70, 0), *groups]))

    def linetype(self, name, dashes):
        groups = [(3, ""), (72, 65), (73, len(dashes)), (40, sum(map(abs, dashes)))]
        self.record("LTYPE", name, groups + [g for dash in dashes for g in ((49, dash), (74, 0))])

    def layer(self, name, color, linetype="Continuous", lineweight=25):
        self.record("LAYER", name, [(62, color), (6, linetype), (370, lineweight)])

    def block(self, name):
        block = Block(self, name)
        self.blocks.append(block)
        self.record("BLOCK_RECORD", name, [], block.handle)
        return block

    def dimension_block(self):
        return self.block(f"*D{len(self.blocks)}")

    def table(self, name):
        owner = self.new_handle()
        groups = [(0, "TABLE"), (2, name), (5, owner), (330, "0")]
        groups += subclass("AcDbSymbolTable", (70, len(self.records[name])))
        groups += subclass("AcDbDimStyleTable") if name == "DIMSTYLE" else []
        for handle, fields in self.records[name]:
            groups += [(0, name), (105 if name == "DIMSTYLE" else 5, handle), (330, owner)]
            groups += subclass("AcDbSymbolTableRecord") + subclass(self.TABLES[name], *fields)
        return groups + [(0, "ENDTAB")]

    def sort_table(self):
        if not self.draw_order:
            return []
        extension, table = self.new_handle(), self.new_handle()
        _, model_space = self.records["BLOCK_RECORD"][0]
        model_space += [(102, "{ACAD_XDICTIONARY"), (360, extension), (102, "}")]
        return [
            *[(0, "DICTIONARY"), (5, extension), (330, self.model.handle)],
            *subclass("AcDbDictionary", (3, "ACAD_SORTENTS"), (360, table)),
            *[(0, "SORTENTSTABLE"), (5, table), (330, extension)],
            *subclass("AcDbSortentsTable", (330, self.model.handle)),
            *(group for entity, key in self.draw_order for group in ((331, entity), (5, key))),
        ]

    def objects(self):
        root, groups = self.new_handle(), self.new_handle()
        return [
            *[(0, "DICTIONARY"), (5, root), (330, "0")],
            *subclass("AcDbDictionary", (3, "ACAD_GROUP"), (350, groups)),
            *[(0, "DICTIONARY"), (5, groups), (330, root)],
            *subclass("AcDbDictionary"),
        ]

    def header(self):
        variables = {
            "$ACADVER": (1, "AC1015"),
            "$DWGCODEPAGE": (3, "ANSI_1252"),
            "$EXTMIN": (10, (0, 0, 0)),
            "$EXTMAX": (10, (*self.size, 0)),
            "$MEASUREMENT": (70, 1),
            "$INSUNITS": (70, 4),
            "$HANDSEED": (5, self.new_handle()),
        }
        return [group for name, value in variables.items() for group in ((9, name), value)]

    def save(self, path):
        sort_table = self.sort_table()
        sections = {
            "CLASSES": [],
            "TABLES": [group for name in self.TABLES for group in self.table(name)],
            "BLOCKS": [g for b in self.blocks for g in b.definition(b is not self.model)],
            "ENTITIES": self.model.groups,
            "OBJECTS": self.objects() + sort_table,
        }
        # The header comes first, but names the first handle that nothing has.
        groups = []
        for name, body in {"HEADER": self.header(), **sections}.items():
            groups += [(0, "SECTION"), (2, name), *body, (0, "ENDSEC")]
        with open(path, "w", encoding="cp1252", newline="\n") as file:
            file.writelines(format_groups(groups + [(0, "EOF")]))
