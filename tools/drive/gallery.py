"""Saves a picture of every entry of tools/drive/demos/, each from a fresh demo studio."""

import argparse
import os
import shutil
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from ..devserver.control import DevServer
from .client import HEIGHT, App, DriverError, demos


def file_name(demo):
    parts = [f"{demo['screen']:03}" if demo["screen"] else "sheet", demo["name"], demo["variant"]]
    return "-".join(filter(None, parts)) + ".png"


def save(demo, template, options):
    """Returns whether it went well."""
    with tempfile.TemporaryDirectory() as scratch:
        state = shutil.copytree(template, Path(scratch) / "state")
        try:
            with DevServer(state / "server") as server, App(state / "app", server, options.height) as app:
                app.open(demo["name"], demo["variant"])
                print(app.shot(options.folder / file_name(demo)))
        except DriverError as error:
            print(f"{file_name(demo)}: {error}", file=sys.stderr)
            return False
    return True


def main():
    parser = argparse.ArgumentParser(prog="python3 -m tools.drive.gallery", description=__doc__)
    parser.add_argument("folder", type=Path)
    parser.add_argument("only", nargs="*", metavar="SCREEN", help="numbers or names (default: all)")
    parser.add_argument("--height", type=int, default=HEIGHT, metavar="POINTS")
    options = parser.parse_args()
    options.folder.mkdir(parents=True, exist_ok=True)
    wanted = [demo for demo in demos() if not options.only or {str(demo["screen"]), demo["name"]} & set(options.only)]
    if not wanted:
        sys.exit("No such screen.")

    with tempfile.TemporaryDirectory() as template:
        with DevServer(Path(template) / "server") as server, App(Path(template) / "app", server) as app:
            app.sign_in()
        with ThreadPoolExecutor(max(1, os.cpu_count() // 2)) as pool:
            saved = list(pool.map(lambda demo: save(demo, template, options), wanted))
    sys.exit(0 if all(saved) else 1)


if __name__ == "__main__":
    main()
