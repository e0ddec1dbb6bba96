#!/usr/bin/env python3
"""Times vexal-convert, as a whole process, from a drawing to a BMP file of 1600 x 1200.

usage: run.py [--scaling] [DRAWING...]      (needs the release build; GDAL is timed if it is there)

By default it makes four drawings and times each as DXF, as DWG, and through gdal_rasterize, which
draws neither glyphs nor patterns. Each time is the median of seven runs. With --scaling it shows what
four times the entities cost.

A change made for speed must leave every picture as it was. Keep a copy of vexal-convert and libvexal
from before it, and let same_pictures.py compare the two builds over every sample and these drawings:

    bench/same_pictures.py BEFORE/vexal-convert build/vexal-convert
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.dont_write_bytecode = True
sys.path.append(str(ROOT / "scripts"))
import workloads

CONVERT = ROOT / "build" / "vexal-convert"
RUNS = 7


def median_time(command):
    """A typical run rather than the luckiest one, which is how the figures in the README are given."""
    def once():
        start = time.perf_counter()
        subprocess.run(command, check=True, capture_output=True)
        return time.perf_counter() - start

    return statistics.median(once() for _ in range(RUNS))


def peak_mebibytes(command):
    """Asked of a small process in between, since a child starts out as large as its parent."""
    probe = "import os, sys; print(os.wait4(os.spawnv(os.P_NOWAIT, sys.argv[1], sys.argv[1:]), 0)[2].ru_maxrss)"
    report = subprocess.run([sys.executable, "-c", probe, *command], check=True, capture_output=True)
    return int(report.stdout) / 1024


def render(drawing):
    return [CONVERT, "--size", "1600x1200", drawing, "out.bmp"]


def settle():
    """Lets the system write out the drawings just made, which it would otherwise do while they are
    timed, slowing whatever runs first."""
    os.sync()
    time.sleep(1)


def make(workload, scale=1):
    path = Path(f"{workload.__name__}.dxf")
    workload(scale).save(path)
    return path


def compare(drawings):
    print("| drawing | DXF | as DWG | memory | GDAL | speed-up |\n|---|--:|--:|--:|--:|--:|")
    for drawing in drawings:
        subprocess.run([CONVERT, drawing, "saved.dwg"], check=True)
        settle()
        ours = median_time(render(drawing))
        row = [drawing.stem, f"{ours:.3f} s", f"{median_time(render('saved.dwg')):.3f} s"]
        row.append(f"{peak_mebibytes(render(drawing)):.0f} MiB")
        if shutil.which("gdal_rasterize"):
            options = "-burn 255 -ts 1600 1200 -ot Byte".split()
            theirs = median_time(["gdal_rasterize", *options, drawing, "out.tif"])
            row += [f"{theirs:.3f} s", f"{theirs / ours:.1f}"]
        print("|", " | ".join(row), "|", flush=True)


def show_scaling():
    print("| drawing | time | 4 times the entities | memory | 4 times |\n|---|--:|--:|--:|--:|")
    for workload in workloads.SCALED:
        costs = []
        for scale in 1, 4:
            command = render(make(workload, scale))
            settle()
            costs.append((median_time(command), peak_mebibytes(command)))
        (seconds, memory), (seconds4, memory4) = costs
        row = [f"{seconds:.3f} s", f"x {seconds4 / seconds:.1f}"]
        row += [f"{memory:.0f} MiB", f"x {memory4 / memory:.1f}"]
        print("|", " | ".join([workload.__name__, *row]), "|", flush=True)


def main(arguments):
    drawings = [Path(path).resolve() for path in arguments if path != "--scaling"]
    with tempfile.TemporaryDirectory() as scratch:
        os.chdir(scratch)
        if "--scaling" in arguments:
            show_scaling()
        else:
            compare(drawings or map(make, workloads.COMPARED))


if __name__ == "__main__":
    main(sys.argv[1:])
