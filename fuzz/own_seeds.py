"""Seeds for what the example drawing lacks, written out by hand: one for each command or record."""

import struct
import zlib


def pack(*fields):
    """Integers take 32 bits and reals 64; bytes and lists stand for what they hold."""
    out = b""
    for field in fields:
        if isinstance(field, (list, tuple)):
            out += pack(*field)
        elif isinstance(field, bytes):
            out += field
        else:
            out += struct.pack("<d" if isinstance(field, float) else "<i", field)
    return out


def words(*numbers):
    return b"".join(struct.pack("<H", number & 0xFFFF) for number in numbers)


def floats(*numbers):
    return struct.pack(f"<{len(numbers)}f", *numbers)


def proxy_streams():
    a, b, c, d = (1.0, 1.0, 0.0), (9.0, 2.0, 0.0), (8.0, 7.0, 0.0), (2.0, 8.0, 1.0)
    x, z = (1.0, 0.0, 0.0), (0.0, 0.0, 1.0)
    wide = "caf\xe9\0\0".encode("utf-16-le")
    style = [-1, 0, 2.0, 1.0, 0.1, 1.0, [0] * 5]
    edges = [0x47, words(1, 2, 3, 4), words(0, 0, 0, 0), words(0, 1, -1, -2), [1] * 4]
    shapes = [
        [2, a, 3.0, z], [3, a, b, c], [4, a, 3.0, z, x, 2.0, 0], [5, a, b, c, 0],
        [6, 3, a, b, c], [7, 4, a, c, b, d], [8, 2, 2, a, b, d, c, edges, 0xC0, z, 1],
        [9, 4, a, b, c, d, 5, 4, 0, 1, 2, 3, edges, 0], [10, a, z, x, 2.0, 1.0, 0.1, b"abc\0"],
        [11, a, z, x, b"abc\0", style, b"txt\0"], [12, a, b], [13, a, b], [32, 2, a, b, z],
        [36, a, z, x, 2.0, 1.0, 0.1, wide], [38, a, z, x, wide, style, [0] * 4, wide, wide],
    ]
    matrix = [2.0, 0.5, 0.0, 1.0, 0.5, 2.0, 0.0, 1.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0]
    before = [[14, 3], [16, 0], [18, -1], [20, 1], [29, matrix], [27, z, a, 3, a[:2], b[:2], c[:2]]]
    for shape in shapes:
        for commands in [shape], [*before, shape, [28], [31], [30], shape]:
            yield bytes(8) + b"".join(pack(len(pack(each)) + 4, each) for each in commands)


def dib(bits, compression=0, height=2):
    colors = 1 << bits if bits <= 8 else 3 if compression == 3 else 0
    return pack(40, 3, height, words(1, bits), compression, [0] * 5, list(range(colors)))


def bitmaps():
    runs = bytes([0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 0, 2, 2, 0, 1])
    pictures = [(dib(bits, 0, h), bytes(range(24))) for bits in (1, 4, 8, 24, 32) for h in (2, -2)]
    pictures += [(dib(8, 1), runs), (dib(4, 2), runs), (pack(12, words(3, 2, 1, 1), bytes(6)), runs)]
    for header, pixels in pictures:
        yield pack(b"BM", 0, 0, 14 + len(header), header, pixels)


def metafiles():
    box, corners = [10, 10, 90, 70], [10, 10, 90, 20, 50, 80, 20, 60]
    font = pack(82, 2, -20, 0, 300, 0, 700, 0, 0, "Arial".encode("utf-16-le").ljust(64, b"\0"))
    text = [box, 1, 0, 0, 20, 50, 2, 76, 2, box, 80]
    shapes = [[kind, box, 4, corners] for kind in range(2, 7)]
    shapes += [[kind, box, 4, words(*corners)] for kind in range(85, 90)]
    shapes += [[kind, box, 2, 4, 2, 2, corners] for kind in (7, 8)]
    shapes += [[kind, box, 1, 4, 4, words(*corners)] for kind in (90, 91)]
    shapes += [[kind, box, corners[:4]] for kind in (42, 43, 44, 45, 46, 47, 55)]
    shapes += [[56, box, 4, corners, b"\6\4\4\5"], [92, box, 4, words(*corners), b"\6\2\2\3"]]
    shapes += [[15, 5, 5, 255], [41, 50, 50, 30, floats(10, 200)], [54, 70, 70]]
    shapes += [[83, text, b"Hi\0\0", 9, 9], [84, text, words(72, 105), 9, 9]]
    shapes += [[76, box, box, 0xF00021, [0] * 14]]
    for bits in 1, 4, 16, 24, 32:
        header, pixels = dib(bits), bytes(range(24))
        place = lambda start: [start, len(header), start + len(header), len(pixels)]
        shapes += [
            [77, box, box, 0xCC0020, [0] * 10, place(108), 3, 2, header, pixels],
            [80, box, 5, 5, 0, 0, 3, 2, place(76), 0, 0, 2, header, pixels],
            [81, box, 5, 5, 0, 0, 3, 2, place(80), 0, 0xCC0020, 80, 40, header, pixels],
            [94, 1, 0, place(32), header, pixels],
        ]
    tools = [[39, 1, 0, 255, 0], [37, 1], [38, 2, 0, 5, 0, 255], [37, 2], [font], [37, 2]]
    mapping = [[17, 8], [9, 9, 9], [10, 1, 1], [11, 8, 8], [12, 2, 2], [31, 1, 2, 1, 2],
               [35, floats(1, 0.5, 0, 1, 2, 2)], [36, floats(2, 0, 0, 2, 0, 0), 2], [33],
               [95, 2, [0] * 4, 0x10000, 9, 0, 255, 0, 0], [37, 2], [19, 2], [22, 30], [57, 2]]
    header = [1, box, 0, 0, 10000, 10000, b" EMF", 0x10000, 0, 0, 3, 0, 0, 0, [500] * 4]
    for shape in shapes:
        in_path = [*mapping, [59], [27, 5, 5], shape, [61], [60], [63, box], [34, -1], [40, 1]]
        for records in [*tools, shape], in_path:
            records = [pack(record) for record in [header, *records, [14, 0, 16, 20]]]
            yield b"".join(pack(each[:4], len(each) + 4, each[4:]) for each in records)


def fonts():
    def shapes(subshape):
        return {
            0: b"font\0\x15\7\2\x08\0\0",
            1: b"BOX\0\1\x14\x10\x1c\x18\2\x08\5\0\0",
            65: b"\0\3\2\4\3\5\x09\1\2\3\4\0\0\6\x0e\x08\1\1\7" + subshape + b"\0",
            66: b"\0\x0a\3\x32\x0b\x38\x1c\0\3\x12\x0c\4\4\x40\x0d\1\2\x7f\0\0\0",
            0x8141: b"\0\7\0\0\1\2\2\x08\x08\0",
        }

    plain, unicode = shapes(b"\1"), shapes(b"\0\1")
    index = b"".join(words(number, len(shape)) for number, shape in plain.items())
    yield pack(b"Compiled-86 shapes 1.0\r\n\x1a", words(0, 66, len(plain)), index, *plain.values())
    entries = [words(number, len(shape)) + shape for number, shape in unicode.items()]
    yield pack(b"Compiled-86 unifont 1.0\r\n\x1a", words(len(unicode)), entries)
    big = pack(b"Compiled-86 bigfont 1.0\r\n\x1a", words(8, len(plain), 1, 0x81, 0x82))
    offset = len(big) + 8 * len(plain)
    for number, shape in plain.items():
        big += pack(words(number, len(shape)), offset)
        offset += len(shape)
    yield pack(big, *plain.values())


def plot_styles():
    text = (
        b'description="Pens\naci_table_available=TRUE\nscale_factor=1.0\napply_factor=FALSE\n'
        b'aci_table{\n 0="A\n}\nplot_style{\n 0{\n  name="A\n  localized_name="B\n  color=255\n'
        b"  lineweight=9\n  linepattern_size=0.5\n }\n}\ncustom_lineweight_table{\n 8=0.3\n}\n"
    )
    packed = zlib.compress(text)
    return [text, pack(b"PIA".ljust(0x34), len(text), len(packed), packed)]


def solids():
    line, plane = "straight 0 0 0 1 0 0 I I ", "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I "
    patch = "nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 0 0 0 1 0 0 0 1 0 1 1 1 0.001 "
    law = f"3 x+y 2 4 EDGE {line}0 1 4 SURF {plane}I I I I "
    points = "1 2 3 " * 5
    on_patch = f"spline forward {{ exactsur full {patch}}} I I I I "
    edge = f"surfintcur summary 3 0 0.3 0.7 0.001 open {plane}{on_patch}nullbs "
    edge += "nubs 1 open 2 0 1 0.7 1 0 0 1 1 I I"
    for surface in [
        "exactsur ",
        f"netsur 2 0 {line}1 {line}1 0 {line}0 0 1 1 ",
        f"rbblnsur 11 blendsupsur {plane}null_curve nullbs 0 0 0 11 blendsupcur {line}{line}"
        f"1 1 two_radii 1 2 {line}F 0 F 1 I I 0 .1 .1 0 ",
        "rotsur straight 1 0 0 0 0 1 I I 0 0 0 0 0 1 ",
        f"skinsur 1 1 2 3 4 5 {line}0 0 0 {plane}0 ",
        f"sweepsur normal {line}{line}angled {points}1 2 3 4 8 null_law {law}8 null_law ",
    ]:
        yield (
            "500 0 1 0 1 a 1 b 1 c 1 1e-06 1e-10 body $-1 $1 $-1 $-1 # lump $-1 $-1 $2 $0 # "
            "shell $-1 $-1 $-1 $3 $-1 $1 # face $11 $-1 $5 $2 $-1 $4 forward single # "
            f"spline-surface $-1 forward {{ {surface}full {patch}}} I I I I # "
            "loop $-1 $-1 $6 $3 # coedge $-1 $6 $6 $-1 $7 forward $5 $12 # "
            "edge $-1 $8 0 $8 1 $6 $10 forward 7 unknown # vertex $-1 $7 $9 # point $-1 0 0 0 # "
            f"intcurve-curve $-1 forward {{ {edge} }} I I # color-adesk-attrib $-1 $-1 $-1 $3 1 # "
            f"pcurve $-1 0 forward {{ exppc nubs 1 open 2 0 1 1 1 0 0 1 1 0 {plane}}} 0 0 #"
        ).encode()


def drawings():
    """What takes several records working together, each in a model and seen on a sheet. The target
    keeps a copy of its input as other.dxf."""
    tables = """0 TABLE 2 LTYPE 0 LTYPE 2 D 73 3 40 3 49 1.5 49 -1 74 2 340 5A 46 1 50 0 9 x 49 0
        0 ENDTAB 0 TABLE 2 LAYER 0 LAYER 5 5B 2 L 62 3 6 D 370 50 0 LAYER 2 X|L 70 16 62 4 0 ENDTAB
        0 TABLE 2 STYLE 0 STYLE 5 5A 2 T 3 arial.ttf 0 STYLE 2 V 70 4 3 DejaVuSans.ttf 0 ENDTAB"""
    corners = "10 0 20 0 10 9 20 1 42 0.5 10 8 20 7 40 1 41 2 10 1 20 8 "
    blocks = f"""0 BLOCK 2 X 70 4 1 other.dxf 0 ENDBLK
        0 BLOCK 2 B 10 1 20 1 0 SOLID 62 0 10 0 20 0 11 9 21 0 12 0 22 9 13 9 23 9 39 1
        0 CIRCLE 6 BYBLOCK 10 4 20 4 40 3 0 TEXT 7 T 40 3 1 B 0 XLINE 10 1 20 1 11 1 21 2 0 ENDBLK"""
    identity = "40 1 40 0 40 0 40 0 40 0 40 1 40 0 40 0 40 0 40 0 40 1 40 0 "
    objects = f"""0 DICTIONARY 5 C 0 DICTIONARY 5 A1 3 ACAD_FILTER 360 A2
        0 DICTIONARY 5 A2 3 SPATIAL 360 A3 0 SPATIAL_FILTER 5 A3 100 AcDbSpatialFilter
        70 4 {corners} 71 1 72 0 73 0 {identity * 2}"""
    clipped = "0 INSERT 5 F0 102 {ACAD_XDICTIONARY 360 A1 102 } 8 L 10 1 20 1 41 1 42 1 50 10 "
    sheet = f"""0 VIEWPORT 67 1 10 5 20 5 40 20 41 20 68 1 69 1 12 5 22 5 45 20
        0 LWPOLYLINE 5 F1 67 1 90 4 70 1 {corners} 0 VIEWPORT 67 1 10 5 20 5 40 9 41 9 68 2 69 2
        12 4 22 4 16 0 26 0 36 1 42 50 45 12 51 10 90 65536 340 F1 0 VIEWPORT 67 1 10 15 20 5 40 9
        41 9 68 3 69 3 12 4 22 4 16 1 26 2 36 9 42 50 43 1 44 -9 45 12 90 7 331 5B"""
    for entities in [
        clipped + "2 X",
        clipped + "2 B 70 2 71 2 44 3 45 3",
        f"0 LWPOLYLINE 8 L 48 1 39 1 90 4 70 129 43 0.5 {corners}",
        f"0 LWPOLYLINE 8 L 48 1 90 4 70 0 {corners}",
        "0 TEXT 7 T 10 1 20 1 40 2 41 1 50 9 51 9 72 5 11 9 21 2 1 %%uBg8 0 TEXT 7 V 40 2 1 i@",
        "0 RTEXT 100 RText 10 0 20 9 40 0.1 70 2 1 other.dxf",
    ]:
        for header, more in ("70 1", ""), ("70 0", sheet):
            sections = {
                "HEADER": f"9 $ACADVER 1 AC1015 9 $LTSCALE 40 1 9 $VISRETAIN 70 1 9 $TILEMODE {header}",
                "TABLES": tables,
                "BLOCKS": blocks,
                "ENTITIES": f"{entities} 0 LINE 8 L 10 0 20 0 11 9 21 7 {more}",
                "OBJECTS": objects,
            }
            text = " ".join(f"0 SECTION 2 {name} {body} 0 ENDSEC" for name, body in sections.items())
            yield "\n".join([*text.split(), "0", "EOF", ""]).encode()


TEXTS = [
    rb"one two\Pthree {\H2.5x;\W0.8;\Q15;\T1.2;four} \A1;\S1/2;\S+1^ -2;\S3#4;\~\\\{",
    rb"\C1;\Lunder\l \Oover\o \fArial|b1|i1|c0|p34;true \Ftxt.shx,big;%%c%%d%%p%%065 \H3;x",
    rb"{\Fgdt;j}%%v\U+2205 0.1{\Fgdt;m}%%vA%%v^J%%vB \M+18141" + b"\x81\x41\n\t\\pi1,l2,t4;x",
]

SEEDS = {
    "bmp": bitmaps(),
    "dxf": drawings(),
    "emf": metafiles(),
    "mtext": TEXTS,
    "plot_styles": plot_styles(),
    "proxy": proxy_streams(),
    "sat": solids(),
    "shx": fonts(),
}
