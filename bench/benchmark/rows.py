"""What is measured, against whom, and the targets.

A command is split like a shell line. It runs in the folder of the inputs, where "{tree_zip}" names the input of that
name (see inputs.py), "{out}" is an empty folder and "{bin}" holds our programs. A command that times one of its
own steps writes the result to "{out}/seconds".
"""

import os
from dataclasses import dataclass

PEAK_MEMORY_LIMIT = 256_000_000


@dataclass(frozen=True)
class Row:
    name: str
    work: str
    ours: str
    peers: dict[str, str]
    target: float
    """The most that our median time may be, over that of the fastest peer."""
    size_target: tuple[str, float] | None = None
    """A peer, and the most that the size of our output may be over the size of its output."""
    holds_to_memory_limit: bool = True


def extraction(name, work, archive, peers, target):
    commands = {
        "unzip": f"unzip -q {archive} -d {{out}}",
        "bsdtar": f"bsdtar -xf {archive} -C {{out}}",
        "7zz": f"7zz x -bd -o{{out}} {archive}",
    }
    ours = f"{{bin}}/archive-driver extract {archive} {{out}}"
    return Row(name, work, ours, {peer: commands[peer] for peer in peers}, target)


def zipping(name, work, item, target, extra_peers=None):
    peers = {
        "zip -5": f"zip -q -5 -r {{out}}/a.zip {item}",
        "7zz": f"7zz a -bd -tzip -mx=5 {{out}}/a.zip {item}",
        **(extra_peers or {}),
    }
    ours = f"{{bin}}/archive-driver zip {{out}}/a.zip {item} --level 5"
    return Row(name, work, ours, peers, target, size_target=("zip -5", 1.00))


# Writes gzip rather than zip, but deflates one large file on every core as we do.
PIGZ = {"pigz": f"sh -c 'pigz -5 -p {len(os.sched_getaffinity(0))} -c {{large}} > {{out}}/large.gz'"}


def browsing(name, work, verb, target, text=""):
    def step(verb):
        return f"{{bin}}/browser-driver {verb} {{many_zip}} {{out}}/seconds"

    return Row(name, work, f"{step(verb)} {text}", {"the library's listing": step("list")}, target)


ZIP_READERS = ["unzip", "bsdtar", "7zz"]

ROWS = [
    extraction("extract-tree", "extract the tree from zip", "{tree_zip}", ZIP_READERS, 0.40),
    extraction("extract-large", "extract the large file from zip", "{large_zip}", ZIP_READERS, 0.65),
    extraction("extract-tgz", "extract the tree from tar.gz", "{tree_tgz}", ["bsdtar"], 1.10),
    extraction("extract-7z", "extract the tree from 7z", "{tree_7z}", ["bsdtar", "7zz"], 1.10),
    zipping("zip-tree", "zip the tree at level 5", "{tree}", target=0.25),
    zipping("zip-large", "zip the large file at level 5", "{large}", target=0.50, extra_peers=PIGZ),
    # The least that the row above can take, which tells whether its target can be met on this machine.
    Row(
        "deflate-alone",
        "deflate its stretches, read already, with libdeflate alone",
        "{bin}/deflate-alone {large} {out}/seconds",
        PIGZ,
        target=0.50,
        # It holds the whole file.
        holds_to_memory_limit=False,
    ),
    Row(
        "list",
        "list a zip of 200,000 entries",
        "{bin}/archive-driver list {many_zip}",
        {"unzip -l": "unzip -l {many_zip}", "bsdtar -t": "bsdtar -tf {many_zip}", "7zz l": "7zz l {many_zip}"},
        target=1.00,
    ),
    Row(
        "list-twice",
        "list twice the entries",
        "{bin}/archive-driver list {twice_as_many_zip}",
        {"ourselves on 200,000": "{bin}/archive-driver list {many_zip}"},
        target=2.3,
    ),
    Row(
        "first-window",
        "start until the main window is painted",
        "sh {on_desktop} {bin}/first-window {bin}/VelmoCrateon",
        {"an empty Qt window": "sh {on_desktop} {bin}/first-window {bin}/empty-window"},
        target=4.0,
    ),
    browsing("browse", "open 200,000 entries in the browser", "open", 2.00),
    browsing("search", "search them for a pattern that half of them match", "search", 1.00, "'^file.*[02468].txt'"),
]
