"""Measures our programs against their peers on a RAM disk and prints a Markdown table. Exits with 1 on a miss."""

import argparse
import os
import sys
import tempfile
from pathlib import Path

from inputs import Inputs
from measure import measure
from rows import PEAK_MEMORY_LIMIT, ROWS

COLUMNS = ["work", "ours", "our CPU time", "fastest peer", "ratio", "at most", "size ratio", "peak memory", "result"]


def parse_arguments():
    names = [row.name for row in ROWS]
    parser = argparse.ArgumentParser(prog="scripts/benchmark", description=__doc__)
    parser.add_argument("rows", nargs="*", metavar="ROW", help=f"any of {', '.join(names)} (default: all)")
    parser.add_argument("--runs", type=int, default=5, help="runs of each command (default: 5)")
    parser.add_argument("--ram-disk", default="/dev/shm", help="a folder with 2 GB free (default: /dev/shm)")
    parser.add_argument("--programs", type=Path, required=True, help=argparse.SUPPRESS)
    arguments = parser.parse_args()
    if unknown := set(arguments.rows) - set(names):
        parser.error(f"no such row: {', '.join(sorted(unknown))}")
    return arguments


def judge(row, ours, peers):
    """Gives the row's cells and the targets that it misses."""
    fastest = min(peers, key=lambda peer: peers[peer].seconds)
    ratio = ours.seconds / peers[fastest].seconds
    is_met = {"time": ratio <= row.target}
    if row.holds_to_memory_limit:
        is_met["memory"] = ours.peak_memory < PEAK_MEMORY_LIMIT
    size_cell = ""
    if row.size_target:
        peer, most = row.size_target
        size_ratio = ours.output_size / peers[peer].output_size
        is_met["size"] = size_ratio <= most
        size_cell = f"{size_ratio:.3f} (at most {most:.2f})"

    misses = [target for target, met in is_met.items() if not met]
    cells = [
        row.work,
        f"{ours.seconds:.3f} s",
        f"{ours.cpu_seconds:.2f} s",
        f"{peers[fastest].seconds:.3f} s ({fastest})",
        f"{ratio:.2f}",
        f"{row.target:.2f}",
        size_cell,
        f"{ours.peak_memory / 1e6:.0f} MB",
        f"missed: {', '.join(misses)}" if misses else "met",
    ]
    return cells, misses


def table_line(cells):
    return f"| {' | '.join(cells)} |"


def main():
    arguments = parse_arguments()
    lines = [table_line(COLUMNS), table_line(["---"] * len(COLUMNS))]
    has_missed = False
    with tempfile.TemporaryDirectory(prefix="velmo-benchmark-", dir=arguments.ram_disk) as folder:
        inputs = Inputs(Path(folder).resolve())
        for row in ROWS:
            if arguments.rows and row.name not in arguments.rows:
                continue
            print(f"Measuring {row.name}", file=sys.stderr)
            cells, misses = judge(row, *measure(row, inputs, arguments.programs, arguments.runs))
            lines.append(table_line(cells))
            has_missed |= bool(misses)

    print(f"Median wall times of {arguments.runs} runs on {len(os.sched_getaffinity(0))} cores\n", *lines, sep="\n")
    return int(has_missed)


sys.exit(main())
