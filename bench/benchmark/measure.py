"""Runs the commands of a row in turn."""

import os
import shlex
import shutil
import statistics
import subprocess
import time
from collections import ChainMap
from dataclasses import dataclass


@dataclass(frozen=True)
class Figures:
    seconds: float
    cpu_seconds: float
    peak_memory: int
    output_size: int


def run_once(command, inputs, programs):
    out = inputs.folder / "out"
    usage_file = inputs.folder / "usage"
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir()
    names = ChainMap({"out": out, "bin": programs}, inputs)
    arguments = [word.format_map(names) for word in shlex.split(command)]

    # A child of this process would inherit its peak memory, so the small `time` program stands in between.
    timed = ["time", "--format=%U %S %M", f"--output={usage_file}", *arguments]
    environment = os.environ | {"LC_ALL": "C.UTF-8"}
    start = time.perf_counter()
    subprocess.run(
        timed, cwd=inputs.folder, env=environment, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL
    )
    seconds = time.perf_counter() - start
    if (own_time := out / "seconds").exists():
        seconds = float(own_time.read_text())

    user, system, kibibytes = usage_file.read_text().split()
    output_size = sum(item.lstat().st_size for item in out.rglob("*") if item.is_file())
    shutil.rmtree(out)
    return Figures(seconds, float(user) + float(system), int(kibibytes) * 1024, output_size)


def summarize(runs):
    return Figures(
        statistics.median(run.seconds for run in runs),
        statistics.median(run.cpu_seconds for run in runs),
        max(run.peak_memory for run in runs),
        runs[-1].output_size,
    )


def measure(row, inputs, programs, run_count):
    """Gives our figures and those of each peer. Taking turns spreads a passing load over all of them."""
    commands = [row.ours, *row.peers.values()]
    rounds = [[run_once(command, inputs, programs) for command in commands] for _ in range(run_count)]
    ours, *peers = [summarize(runs) for runs in zip(*rounds)]
    return ours, dict(zip(row.peers, peers))
