"""Saves a picture of every entry of tools/drive/demos/, each from a fresh demo studio, and compares them with the
references kept in the repository."""

import argparse
import os
import re
import shutil
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from PIL import Image, ImageChops

from ..devserver.control import DevServer
from .client import HEIGHT, ROOT, WIDTH, App, DriverError, demos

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
# At another scale than one, a picture is not compared pixel for pixel, but by its lines: a band of one or two pixels
# that differs by more than NOTICED from what lies on both sides of it, for at least LINE_PIXELS at scale one. Each
# line of the picture taken at scale one must show at the other scale, within LINE_SHIFT pixels of its place there and
# along nine tenths of its length, differing there by more than half as much: a border of two pixels that a stretched
# picture draws at 0.9 takes a little of what lies beside it. Text and pictures may fall otherwise at another scale,
# but a rule must not vanish.
LINE_PIXELS = 120
LINE_SHIFT = 2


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


def strongest(first, second):
    """Where two pictures differ, by the channel that differs most."""
    off = ImageChops.difference(first, second).split()
    return ImageChops.lighter(ImageChops.lighter(off[0], off[1]), off[2])


def lines(picture, minimum, noticed=NOTICED):
    """The lines that run across the picture, as (row, first, last) of the pixels that they cover, the last excluded;
    upright ones too, when the picture is given turned."""
    width, height = picture.size

    def shifted(rows):
        # Row y of the result holds row y + rows of the picture; the rows at the edges are not looked at.
        return picture.transform(picture.size, Image.Transform.AFFINE, (1, 0, 0, 0, 1, rows))

    def differs(first, second):
        return strongest(first, second).point(lambda value: 255 if value > noticed else 0)

    def alike(first, second):
        return strongest(first, second).point(lambda value: 255 if value <= noticed else 0)

    below, above, two_below = shifted(1), shifted(-1), shifted(2)
    # A band of one pixel, and the top row of one of two.
    one = ImageChops.multiply(differs(picture, above), differs(picture, below))
    two = ImageChops.multiply(
        ImageChops.multiply(differs(picture, above), alike(picture, below)), differs(below, two_below)
    )
    found = []
    for thickness, band in ((1, one), (2, two)):
        data = band.tobytes()
        for y in range(1, height - thickness):
            for run in re.finditer(rb"\xff{%d,}" % minimum, data[y * width : (y + 1) * width]):
                found.append((y, run.start(), run.end()))
    return found


def view(size, scale):
    """How a point of a picture at scale one lies in one at this scale: the factor and the margins, as the window
    fits the screen into its pixels."""
    width, height = int(WIDTH * scale), int(size[1] * scale)
    factor = min(width / WIDTH, height / size[1])
    return factor, (width - WIDTH * factor) / 2, (height - size[1] * factor) / 2


def lost_lines(at_one, scaled, scale):
    """The lines of the picture at scale one that the scaled one lacks, as words."""
    lost = []
    pictures = [Image.open(path).convert("RGB") for path in (at_one, scaled)]
    factor, left, top = view(pictures[0].size, scale)
    for way, turned in (("across", False), ("upright", True)):
        shown = [picture.transpose(Image.Transpose.TRANSPOSE) if turned else picture for picture in pictures]
        along, across = (top, left) if turned else (left, top)
        found = lines(shown[1], int(LINE_PIXELS * scale * 0.9), NOTICED // 2)
        for y, start, end in lines(shown[0], LINE_PIXELS):
            place, begin, length = y * factor + across, start * factor + along, (end - start) * factor
            if not any(
                abs(other - place) <= LINE_SHIFT and min(end2, begin + length) - max(start2, begin) >= 0.9 * length
                for other, start2, end2 in found
            ):
                lost.append(f"the line {way} at {y} from {start} to {end}")
    return lost


def take(demo, template, options, picture, scale):
    """Returns what went wrong; nothing when it went well."""
    with tempfile.TemporaryDirectory(dir=options.state) as scratch:
        state = shutil.copytree(template, Path(scratch) / "state")
        try:
            with DevServer(state / "server", frozen=MOMENT) as server:
                with App(state / "app", server, options.height, MOMENT, scale) as app:
                    app.show(demo)
                    print(app.shot(picture))
        except DriverError as error:
            return f"{picture.name}: {error}"
    return None


def save(demo, template, options):
    """Returns what went wrong; nothing when it went well."""
    picture = options.folder / file_name(demo)
    if problem := take(demo, template, options, picture, options.scale):
        return problem
    if options.renew:
        renew(picture, options.references / picture.name)
    elif options.compare and options.scale != 1:
        at_one = options.folder / "at-one" / picture.name
        if problem := take(demo, template, options, at_one, 1):
            return problem
        if lost := lost_lines(at_one, picture, options.scale):
            return f"{picture.name} at {options.scale} lacks what it shows at scale one: " + "; ".join(lost)
    elif options.compare:
        return compare(picture, options.references / picture.name)
    return None


def main():
    parser = argparse.ArgumentParser(prog="python3 -m tools.drive.gallery", description=__doc__)
    parser.add_argument("folder", type=Path)
    parser.add_argument("only", nargs="*", metavar="SCREEN", help="numbers or names (default: all)")
    parser.add_argument("--height", type=int, default=HEIGHT, metavar="POINTS")
    parser.add_argument(
        "--scale",
        type=float,
        default=1,
        metavar="FACTOR",
        help="pixels for each of the screen's, as a window fitted to a smaller display shows it; with --compare, each "
        "picture is compared by its lines with one taken at scale one",
    )
    what = parser.add_mutually_exclusive_group()
    what.add_argument("--compare", action="store_true", help="compares each picture with its reference")
    what.add_argument("--renew", action="store_true", help="writes each picture's reference anew")
    parser.add_argument("--references", type=Path, default=REFERENCES, metavar="DIR", help="default: %(default)s")
    parser.add_argument(
        "--state", type=Path, metavar="DIR", help="where the demo studios are made and removed (default: a temporary folder)"
    )
    options = parser.parse_args()
    if options.renew and options.scale != 1:
        parser.error("the references are at scale one")
    options.folder.mkdir(parents=True, exist_ok=True)
    if options.scale != 1:
        (options.folder / "at-one").mkdir(exist_ok=True)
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
