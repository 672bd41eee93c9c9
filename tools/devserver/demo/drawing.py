"""Plain PNG figures that stand in for avatars and body photos."""

import math
import struct
import zlib
from functools import cache

# Background and figure.
PALETTES = ["d9f5e8 1ea672", "dde7fb 4a6fc4", "fde8dc e07a48", "f3e0f5 a45cb0"]
# The app shows a tapped photo at its own size.
PHOTO_SCALE = 3


def avatar(variant):
    return _png(128, 128, variant % len(PALETTES), ((64, 50, 24, 26), (64, 128, 48, 46)))


def body_photo(pose, variant):
    width = 22 if pose == "side" else 36
    head, trunk = (90, 48, 19, 22), (90, 136, width, 66)
    legs = ((90, 240, 16, 68),) if pose == "side" else ((73, 240, 14, 68), (107, 240, 14, 68))
    arms = {"front": ((46, 132, 9, 52), (134, 132, 9, 52)), "back": ((52, 62, 9, 48), (128, 62, 9, 48))}
    figure = tuple(tuple(PHOTO_SCALE * n for n in part) for part in (head, trunk, *legs, *arms.get(pose, ())))
    return _png(180 * PHOTO_SCALE, 320 * PHOTO_SCALE, variant % len(PALETTES), figure)


@cache
def _png(width, height, palette, ellipses):
    """Each ellipse is (x, y, horizontal radius, vertical radius) and lies within the picture's width."""
    rows = [bytearray(width) for _ in range(height)]
    for x, y, radius_x, radius_y in ellipses:
        for row in range(y - radius_y, min(y + radius_y, height)):
            half = round(radius_x * math.sqrt(1 - ((row - y) / radius_y) ** 2))
            rows[row][x - half : x + half] = b"\1" * (2 * half)
    chunks = [
        (b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)),
        (b"PLTE", bytes.fromhex(PALETTES[palette])),
        (b"IDAT", zlib.compress(b"".join(b"\0" + row for row in rows))),
        (b"IEND", b""),
    ]
    return b"\x89PNG\r\n\x1a\n" + b"".join(
        struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data)) for kind, data in chunks
    )
