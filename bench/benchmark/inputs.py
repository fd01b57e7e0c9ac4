"""The files that the rows work on. Each is made when it is first asked for, and never by our own programs."""

import atexit
import shlex
import shutil
import subprocess
import sys
import zipfile
from pathlib import Path

LARGE_SIZE = 512 << 20


def copy_headers(_inputs, path):
    shutil.copytree("/usr/include", path, symlinks=True)
    # Readers differ on links that lead out of the tree, and all of them are to do the same work.
    for link in [item for item in path.rglob("*") if item.is_symlink()]:
        link.unlink()


def join_libraries(_inputs, path):
    libraries = sorted(item for item in Path("/usr/lib").rglob("*.so*") if item.is_file() and not item.is_symlink())
    with path.open("wb") as large:
        for library in libraries:
            large.write(library.read_bytes()[: LARGE_SIZE - large.tell()])
            if large.tell() == LARGE_SIZE:
                return
    raise SystemExit("The system's libraries do not fill the large file.")


def packed(source, *command):
    def make(inputs, path):
        subprocess.run([*command, path, inputs[source]], cwd=inputs.folder, check=True, stdout=subprocess.DEVNULL)

    return make


def many_entries(count):
    def make(_inputs, path):
        with zipfile.ZipFile(path, "w") as archive:
            for number in range(count):
                archive.writestr(f"many/part{number // 10_000}/folder{number // 100}/file{number}.txt", str(number))

    return make


def start_server(*command):
    """Gives the first line of its output. It runs until the benchmark ends."""
    server = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    atexit.register(server.terminate)
    return server.stdout.readline().strip()


def desktop_script(inputs, path):
    """A script that runs a command with a display, a session bus and a home of its own."""
    home = inputs.folder / "home"
    home.mkdir(mode=0o700)
    variables = {
        "DISPLAY": ":" + start_server("Xvfb", "-displayfd", "1", "-br", "-noreset", "-screen", "0", "1280x800x24"),
        "DBUS_SESSION_BUS_ADDRESS": start_server("dbus-daemon", "--session", "--nofork", "--print-address"),
        "HOME": home,
        "XDG_RUNTIME_DIR": home,
        "LC_ALL": "C.UTF-8",
    }
    settings = shlex.join(f"{name}={value}" for name, value in variables.items())
    path.write_text(f'#!/bin/sh\nexec env --ignore-environment {settings} "$@"\n')


RECIPES = {
    "tree": ("tree", copy_headers),
    "large": ("large.bin", join_libraries),
    "tree_zip": ("tree.zip", packed("tree", "zip", "-5", "-r")),
    "large_zip": ("large.zip", packed("large", "zip", "-5")),
    "tree_tgz": ("tree.tar.gz", packed("tree", "bsdtar", "-czf")),
    "tree_7z": ("tree.7z", packed("tree", "7zz", "a")),
    "many_zip": ("many.zip", many_entries(200_000)),
    "twice_as_many_zip": ("twice-as-many.zip", many_entries(400_000)),
    "on_desktop": ("on-desktop.sh", desktop_script),
}


class Inputs:
    """Maps the name of an input to its file name in `folder`."""

    def __init__(self, folder):
        self.folder = folder

    def __getitem__(self, name):
        file_name, make = RECIPES[name]
        if not (self.folder / file_name).exists():
            print(f"Making {file_name}", file=sys.stderr)
            make(self, self.folder / file_name)
        return file_name
