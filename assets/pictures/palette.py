"""Stores each large opaque picture with a palette, when 256 colours hold it to within a shade.

A full-screen background then decodes in a third of the time, which the launch feels. Pictures with transparency, and
those whose colours a palette would change visibly, stay as they are.

Usage: palette.py PICTURE...
"""

import sys

from PIL import Image, ImageChops

LARGEST_SMALL_PICTURE = 100_000  # pixels; below this a palette saves too little to matter
LARGEST_DIFFERENCE = 2  # per channel, out of 255


def with_palette(picture):
    """The picture with a palette, or None when that would show."""
    indexed = picture.quantize(colors=256, method=Image.Quantize.MAXCOVERAGE, dither=Image.Dither.NONE)
    difference = ImageChops.difference(picture, indexed.convert("RGB"))
    return indexed if max(high for _, high in difference.getextrema()) <= LARGEST_DIFFERENCE else None


def main(paths):
    for path in paths:
        with Image.open(path) as picture:
            if picture.mode != "RGB" or picture.width * picture.height < LARGEST_SMALL_PICTURE:
                continue
            indexed = with_palette(picture)
        if indexed:
            indexed.save(path, optimize=True)


if __name__ == "__main__":
    main(sys.argv[1:])
