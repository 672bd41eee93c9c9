"""Saves a picture of every entry of tools/drive/demos/, each from a fresh demo studio, and compares them with the
references kept in the repository."""

import argparse
import os
import shutil
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from PIL import Image, ImageChops

from ..devserver.control import DevServer
from .client import HEIGHT, ROOT, App, DriverError, demos

REFERENCES = ROOT / "tests" / "gallery"
# A Wednesday morning before the day's classes, and a zone without summer time, so that every run shows the same.
MOMENT = "2026-03-04 08:30:00"
ZONE = "UTC"
# References are halved and hold a palette of their own, which keeps them small. A picture is compared once it is
# halved and put in its reference's palette, so that the palette itself makes no difference.
REDUCTION = 2
COLOURS = 256
# A pixel differs when one of its channels is off by more than NOTICED; a picture differs when more than
# TOLERATED of its pixels do, which lets the edges of text and of curves fall slightly otherwise.
NOTICED = 32
TOLERATED = 0.0002


def file_name(demo):
    parts = [f"{demo['screen']:03}" if demo["screen"] else "sheet", demo["name"], demo["variant"]]
    return "-".join(filter(None, parts)) + ".png"


def reduced(picture):
    return Image.open(picture).convert("RGB").reduce(REDUCTION)


def in_palette(picture, palette):
    return picture.quantize(palette=palette, dither=Image.Dither.NONE)


def renew(picture, reference):
    """Writes the reference of a picture."""
    shown = reduced(picture)
    in_palette(shown, shown.quantize(COLOURS, method=Image.Quantize.MEDIANCUT)).save(reference, optimize=True)


def compare(picture, reference):
    """Returns what is wrong, and leaves a picture of the difference beside the picture; nothing when they match."""
    if not reference.exists():
        return f"{picture.name} has no reference in {reference.parent}"
    shown, kept = reduced(picture), Image.open(reference)
    if shown.size != kept.size:
        return f"{picture.name} is {shown.size[0]}×{shown.size[1]}, its reference {kept.size[0]}×{kept.size[1]}"
    shown, kept = in_palette(shown, kept).convert("RGB"), kept.convert("RGB")
    off = ImageChops.difference(shown, kept).split()
    worst = ImageChops.lighter(ImageChops.lighter(off[0], off[1]), off[2])
    differing = worst.point(lambda value: 255 if value > NOTICED else 0)
    count = differing.histogram()[255]
    if count <= TOLERATED * shown.size[0] * shown.size[1]:
        return None
    difference = picture.with_name(picture.stem + "-difference.png")
    # The picture, dimmed, with what differs in red.
    dimmed = Image.blend(shown, Image.new("RGB", shown.size, "white"), 0.7)
    Image.composite(Image.new("RGB", shown.size, "red"), dimmed, differing).save(difference)
    return f"{picture.name} differs from {reference} in {count} pixels: see {difference}"


def save(demo, template, options):
    """Returns what went wrong; nothing when it went well."""
    picture = options.folder / file_name(demo)
    with tempfile.TemporaryDirectory(dir=options.state) as scratch:
        state = shutil.copytree(template, Path(scratch) / "state")
        try:
            with DevServer(state / "server", frozen=MOMENT) as server:
                with App(state / "app", server, options.height, MOMENT) as app:
                    app.show(demo)
                    print(app.shot(picture))
        except DriverError as error:
            return f"{picture.name}: {error}"
    if options.renew:
        renew(picture, options.references / picture.name)
    elif options.compare:
        return compare(picture, options.references / picture.name)
    return None


def main():
    parser = argparse.ArgumentParser(prog="python3 -m tools.drive.gallery", description=__doc__)
    parser.add_argument("folder", type=Path)
    parser.add_argument("only", nargs="*", metavar="SCREEN", help="numbers or names (default: all)")
    parser.add_argument("--height", type=int, default=HEIGHT, metavar="POINTS")
    what = parser.add_mutually_exclusive_group()
    what.add_argument("--compare", action="store_true", help="compares each picture with its reference")
    what.add_argument("--renew", action="store_true", help="writes each picture's reference anew")
    parser.add_argument("--references", type=Path, default=REFERENCES, metavar="DIR", help="default: %(default)s")
    parser.add_argument(
        "--state", type=Path, metavar="DIR", help="where the demo studios are made and removed (default: a temporary folder)"
    )
    options = parser.parse_args()
    options.folder.mkdir(parents=True, exist_ok=True)
    if options.renew:
        options.references.mkdir(parents=True, exist_ok=True)
    wanted = [demo for demo in demos() if not options.only or {str(demo["screen"]), demo["name"]} & set(options.only)]
    if not wanted:
        sys.exit("No such screen.")
    os.environ["TZ"] = ZONE

    if options.state:
        options.state.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=options.state) as template:
        with DevServer(Path(template) / "server", frozen=MOMENT) as server:
            with App(Path(template) / "app", server, clock=MOMENT) as app:
                app.sign_in()
        with ThreadPoolExecutor(int(os.environ.get("VANTOR_JOBS", 0)) or max(1, os.cpu_count() // 2)) as pool:
            problems = [problem for problem in pool.map(lambda demo: save(demo, template, options), wanted) if problem]
    if options.renew and not options.only:
        taken = {file_name(demo) for demo in wanted}
        for stale in options.references.glob("*.png"):
            if stale.name not in taken:
                stale.unlink()
    for problem in problems:
        print(problem, file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
