"""Makes a folder of seeds for each fuzz target.

usage: make_seeds.py VEXAL-FUZZ-SAVE OUTPUT [SAMPLES]

A fuzzer gets much further from many small inputs than from a few large ones. So drawings, our own
and the samples, are cut into files of one entity each, with only the records that it refers to.
"""

import hashlib
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

import own_seeds

PROJECT = Path(__file__).resolve().parent.parent
LARGEST_SEED = 24000
SEEDS_PER_KIND = 10

HEADER_VARIABLES = {
    b"$" + name
    for name in b"""ACADVER DWGCODEPAGE LTSCALE PDMODE PDSIZE FILLMODE TILEMODE PSLTSCALE QTEXTMODE
                    SPLFRAME ATTMODE""".split()
}
MEMBERS = {b"VERTEX", b"ATTRIB", b"SEQEND"}
NAME_CODES = {2, 3, 6, 7, 8}
POINTER_CODES = {331, 1005, *range(340, 370)}


def add(target, seed):
    if 0 < len(seed) <= LARGEST_SEED:
        (output / target).mkdir(parents=True, exist_ok=True)
        (output / target / hashlib.sha1(seed).hexdigest()).write_bytes(seed)


def values(record, *codes):
    return [value for code, value in record if code in codes]


def read_sections(path):
    """Each section of an ASCII DXF file as a list of units: an entity with its members, a whole
    block, a table record or an object, each a list of groups."""
    lines = path.read_bytes().splitlines()
    sections, units, in_block = {}, [[]], False
    for code, value in zip(lines[0::2], lines[1::2]):
        if not code.strip().isdigit():
            break
        code = int(code)
        if code == 2 and units[-1] == [(0, b"SECTION")]:
            units = sections[value] = [[]]
            continue
        if code == 9 or (code == 0 and not in_block and value not in MEMBERS):
            units.append([])
        if code == 0:
            in_block = value == b"BLOCK" or (in_block and value != b"ENDBLK")
        units[-1].append((code, value))
    framing = {b"SECTION", b"ENDSEC", b"TABLE", b"ENDTAB", b"EOF"}
    return {
        name: [unit for unit in units if unit and unit[0][1] not in framing]
        for name, units in sections.items()
    }


class Drawing:
    def __init__(self, path):
        self.sections = read_sections(path)
        self.by_name, self.by_handle = {}, {}
        for section in b"TABLES", b"BLOCKS", b"OBJECTS", b"ENTITIES":
            for unit in self.sections.get(section, []):
                self.by_handle.update((handle, unit) for handle in values(unit, 5, 105)[:1])
                if section in (b"TABLES", b"BLOCKS"):
                    for name in values(unit, 2)[:1]:
                        self.by_name.setdefault(name.upper(), []).append(unit)

    def with_references(self, units):
        kept = {}
        while units:
            unit = units.pop()
            if id(unit) in kept:
                continue
            kept[id(unit)] = unit
            for code, value in unit:
                if code in NAME_CODES or code == 1001:
                    units += self.by_name.get(value.upper(), [])
                elif code in POINTER_CODES and value in self.by_handle:
                    units.append(self.by_handle[value])
        return kept

    def cut(self, units):
        """A file of these units, and of a line that gives it extents."""
        kept = self.with_references(list(units))
        groups = []
        for name, section in self.sections.items():
            chosen = [u for u in section if id(u) in kept or u[0][1] in HEADER_VARIABLES]
            if name == b"TABLES":
                chosen = [[(0, b"TABLE"), (2, u[0][1]), *u, (0, b"ENDTAB")] for u in chosen]
            if name == b"ENTITIES":
                chosen.append([(0, b"LINE"), (10, b"0"), (20, b"0"), (11, b"9"), (21, b"7")])
            if chosen:
                groups += [(0, b"SECTION"), (2, name), *sum(chosen, []), (0, b"ENDSEC")]
        return b"".join(b"%d\n%s\n" % group for group in [*groups, (0, b"EOF")])

    def pieces(self):
        """Each with what tells it from others: its kind, and the codes that it uses."""
        for name in b"ENTITIES", b"OBJECTS", b"TABLES":
            for unit in self.sections.get(name, []):
                yield unit[0][1], name == b"ENTITIES" and frozenset(dict(unit)), [unit]
        entities = self.sections.get(b"ENTITIES", [])
        viewports = [unit for unit in entities if unit[0][1] == b"VIEWPORT"]
        if viewports:
            yield b"sheet", len(viewports), viewports + entities[:3]


def add_contents(unit):
    kind = unit[0][1]
    if kind in (b"MTEXT", b"TOLERANCE"):
        add("mtext", b"".join(values(unit, 3, 1))[:1000])
    elif kind in (b"REGION", b"3DSOLID", b"BODY"):
        text = b"".join(b"\n" * (code == 1) + value for code, value in unit if code in (1, 3))
        add("sat", bytes(c if c <= 32 else (159 - c) % 256 for c in text.replace(b"^ ", b"^")))
    elif values(unit, 92, 160) and kind != b"BLOCK":
        add("proxy", bytes.fromhex(b"".join(values(unit, 310)).decode())[:4000])


def cut_drawings(paths):
    seen = {}
    for drawing in map(Drawing, paths):
        for unit in drawing.sections.get(b"ENTITIES", []):
            add_contents(unit)
        for kind, shape, units in drawing.pieces():
            shapes = seen.setdefault(kind, set())
            if shape not in shapes and len(shapes) < SEEDS_PER_KIND:
                shapes.add(shape)
                add("dxf", drawing.cut(units))


def add_dwg(file):
    """The fuzzer's checksum is 0. Only in the object map is that compared with a stored one."""
    if file.startswith(b"AC100"):
        return add("dwg_bytecoded", file)
    file = bytearray(file)
    page, size = struct.unpack_from("<II", file, 0x2C)
    end = min(page + size, len(file))
    while page + 4 <= end:
        page += int.from_bytes(file[page : page + 2], "big") + 2
        file[page - 2 : page] = bytes(2)
    add("dwg_bitcoded", bytes(file))


def save(folder, *arguments):
    folder.mkdir()
    subprocess.run([saver, folder, *arguments], check=True)
    return sorted(folder.iterdir())


def make_seeds(scratch, samples):
    def sampled(suffix):
        return [path for path in samples if path.suffix == suffix and "refused" not in path.name]

    own = save(scratch / "own")
    for path in own:
        if path.suffix == ".sat":
            add("sat", path.read_bytes())
    for target, seeds in own_seeds.SEEDS.items():
        for seed in seeds:
            add(target, seed)
    for path in sampled(".shx"):
        add("shx", path.read_bytes()[:3000])
    for path in sampled(".ctb") + sampled(".stb"):
        add("plot_styles", path.read_bytes())
        add("plot_styles", zlib.decompress(path.read_bytes()[60:])[:9000])

    converted = save(scratch / "converted", "dxf", "AC1015", *sampled(".dwg"))
    cut_drawings([own[-1], PROJECT / "examples/bracket.dxf", *sampled(".dxf"), *converted])
    pieces = sorted((output / "dxf").iterdir())
    for i, version in enumerate(["AC1003", "AC1006", "AC1009", "AC1012", "AC1014", "AC1015"]):
        for path in save(scratch / version, "dwg", version, *pieces[i % 3 :: 1 if i == 5 else 3]):
            add_dwg(path.read_bytes())
    for path in sampled(".dwg"):
        add_dwg(path.read_bytes())
    for path in save(scratch / "binary", "binary", "AC1015", *pieces[::40]):
        add("dxf", path.read_bytes())
    for path in sampled(".dxf"):
        add("dxf", path.read_bytes())


if __name__ == "__main__":
    saver, output = sys.argv[1], Path(sys.argv[2])
    with tempfile.TemporaryDirectory() as folder:
        make_seeds(Path(folder), sorted(Path(sys.argv[3]).rglob("*")) if sys.argv[3:] else [])
