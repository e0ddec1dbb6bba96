#!/usr/bin/env python3
"""Tells whether two builds of vexal-convert draw the same pictures, byte for byte.

usage: same_pictures.py BEFORE_CONVERTER AFTER_CONVERTER

Each converter is run with the libvexal beside it. Both draw every sample drawing (VEXAL_SAMPLES, by
default ../shared/samples beside the project) and the four drawings that run.py times, to a BMP of
1600 x 1200 and to plotter text. It names each output that differs, or that one build made and the
other did not, and exits with 1 when any does. A change that is meant only to be faster must leave
this silent.
"""
import filecmp
import os
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.dont_write_bytecode = True
sys.path.append(str(ROOT / "scripts"))
import workloads

FORMATS = ["bmp", "kvt"]
TIMEOUT = 120


def sample_drawings():
    samples = Path(os.environ.get("VEXAL_SAMPLES", ROOT.parent / "shared" / "samples"))
    found = [path for path in samples.rglob("*") if path.suffix.lower() in (".dwg", ".dxf")]
    if not found:
        sys.exit(f"no drawings in {samples}: set VEXAL_SAMPLES")
    return {str(path.relative_to(samples)).replace(os.sep, "_"): path for path in sorted(found)}


def bench_drawings(folder):
    drawings = {}
    for workload in workloads.COMPARED:
        path = folder / f"{workload.__name__}.dxf"
        workload(1).save(path)
        drawings[f"bench_{path.name}"] = path
    return drawings


def render(converter, drawing, output):
    """The exit status belongs to the picture: a build that now fails where it drew is a change."""
    environment = dict(os.environ, LD_LIBRARY_PATH=str(converter.parent))
    command = [converter, "--size", "1600x1200", drawing, output]
    try:
        status = subprocess.run(command, env=environment, capture_output=True, timeout=TIMEOUT)
        return status.returncode
    except subprocess.TimeoutExpired:
        return "timeout"


def differences(converters, drawings, scratch):
    for name, drawing in drawings.items():
        for form in FORMATS:
            outputs = [scratch / side / f"{name}.{form}" for side in ("before", "after")]
            statuses = [render(c, drawing, o) for c, o in zip(converters, outputs)]
            if statuses[0] != statuses[1]:
                yield f"{name}.{form}: exit {statuses[0]} before, {statuses[1]} after"
            elif outputs[0].exists() != outputs[1].exists():
                yield f"{name}.{form}: made by one build only"
            elif outputs[0].exists() and not filecmp.cmp(*outputs, shallow=False):
                yield f"{name}.{form}: differs"


def main(arguments):
    if len(arguments) != 2:
        sys.exit(__doc__)
    converters = [Path(path).resolve() for path in arguments]
    with tempfile.TemporaryDirectory() as folder:
        scratch = Path(folder)
        for side in ("before", "after"):
            (scratch / side).mkdir()
        drawings = {**sample_drawings(), **bench_drawings(scratch)}
        found = list(differences(converters, drawings, scratch))
    for difference in found:
        print(difference)
    print(f"{len(found)} of {len(drawings) * len(FORMATS)} outputs differ")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
