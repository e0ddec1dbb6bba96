"""Has independent readers judge 1.dxf to 7.dxf and 1.dwg to 7.dwg, one drawing in every version.

usage: check_saved.py FOLDER DWG_TO_DXF      (the second is passed over when it is absent)
"""
import re
import shutil
import subprocess
import sys
from collections import Counter
from pathlib import Path

import ezdxf


def audited_kinds(dxf):
    """The entities of model space by kind, once ezdxf has found nothing wrong with the file."""
    document = ezdxf.readfile(dxf)
    auditor = document.audit()
    if auditor.has_errors:
        sys.exit(f"{dxf.name}: {auditor.errors[0].message}")
    return Counter(entity.dxftype() for entity in document.modelspace())


def kinds_in_entities_section(dxf):
    """Counted from the bare groups, since the converter's files are too odd to be loaded."""
    lines = [line.strip() for line in dxf.read_text(encoding="latin-1").split("\n")]
    groups = list(zip(lines[::2], lines[1::2]))
    start = groups.index(("2", "ENTITIES"))
    section = groups[start : groups.index(("0", "ENDSEC"), start)]
    return Counter(value for code, value in section if code == "0")


def feature_count(drawing):
    report = subprocess.run(["ogrinfo", "-ro", "-al", "-so", drawing], capture_output=True, check=True)
    return sum(map(int, re.findall(rb"Feature Count: (\d+)", report.stdout)))


def main(folder, dwg_to_dxf):
    can_read_dwg = dwg_to_dxf.exists() and shutil.which("node")
    if not can_read_dwg:
        print("no independent DWG converter here: only GDAL reads the DWG files")
    for version in range(1, 8):
        dxf, dwg = folder / f"{version}.dxf", folder / f"{version}.dwg"
        expected = audited_kinds(dxf)
        if can_read_dwg:
            converted = folder / "converted.dxf"
            subprocess.run([dwg_to_dxf, dwg, converted], capture_output=True, check=True)
            if lost := expected - kinds_in_entities_section(converted):
                sys.exit(f"{dwg.name}: the converter does not find {dict(lost)}")
    for newest in dxf, dwg:
        if expected and feature_count(newest) == 0:
            sys.exit(f"{newest.name}: GDAL finds nothing in it")


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
