"""The app's decoders beside others. Pictures of every kind, at awkward sizes, are made here and decoded by the app at
each halving that a drawing may ask for, up to one past the last that still reduces them, and by other decoders:
Pillow for PNG, BMP, GIF and an animated WebP's first frame, the JPEG library's own program at its own scales for JPEG,
and the WebP library's own at any scale for a still WebP, each reduced in blocks as the app reduces them, to the exact
mean of each block. They agree to the level, but where a reduction averages a picture that comes in passes, whose
means the app rounds pass by pass.

Usage: table.py DECODER CJPEG DJPEG DWEBP, where DECODER is the program of Main.cpp beside this file."""

import functools
import io
import operator
import random
import struct
import subprocess
import sys
import tempfile
import zlib
from concurrent.futures import ProcessPoolExecutor, ThreadPoolExecutor
from pathlib import Path

from PIL import Image, ImageChops

SIZES = [(1, 1), (3, 7), (257, 1), (1, 257), (2, 2), (37, 23), (300, 200)]
# The JPEG library scales by itself to an eighth; the app halves what it gives further.
JPEG_HALVINGS = 3
# How each EXIF orientation stands the picture upright.
UPRIGHT = {
    2: Image.Transpose.FLIP_LEFT_RIGHT,
    3: Image.Transpose.ROTATE_180,
    4: Image.Transpose.FLIP_TOP_BOTTOM,
    5: Image.Transpose.TRANSPOSE,
    6: Image.Transpose.ROTATE_270,
    7: Image.Transpose.TRANSVERSE,
    8: Image.Transpose.ROTATE_90,
}


def possible_halvings(width, height, halvings):
    """As the app halves: a side stops at one pixel."""
    times = 0
    while times < halvings and width >> times > 1 and height >> times > 1:
        times += 1
    return times


def reduced(image, halvings):
    """The means of premultiplied blocks of 2^times each way, rounded half up, the pixels past the last whole block
    left out; and `times`. Each block's sum is taken exactly, so that a mean rounded otherwise shows."""
    width, height = image.size
    times = possible_halvings(width, height, halvings)
    if not times:
        return image, 0
    block = 1 << times
    count = block * block
    image = image.crop((0, 0, width >> times << times, height >> times << times))
    channels = []
    for channel in image.split():
        # The mean of samples each so many times itself is the block's sum, a whole number however it is rounded.
        sums = channel.convert("I").point(lambda value: value * count).reduce(block)
        channels.append(bytes((total + count // 2) // count for total in sums.getdata()))
    pixels = bytes(value for values in zip(*channels) for value in values)
    return Image.frombytes("RGBa", (width >> times, height >> times), pixels), times


def exif(orientation):
    """A TIFF structure of one directory of one entry: the orientation, a number of two bytes."""
    return b"MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01" + struct.pack(">H", orientation) + bytes(6)


# PNG, written here, as no writer at hand writes every colour type, depth and transparency, interlaced or not.

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
GREY, COLOUR, PALETTE = 0, 2, 3
PNG_KINDS = [(GREY, depth) for depth in (1, 2, 4, 8, 16)] + [(COLOUR, 8), (COLOUR, 16)]
PNG_KINDS += [(PALETTE, depth) for depth in (1, 2, 4, 8)] + [(4, 8), (4, 16), (6, 8), (6, 16)]


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


# Maps of bytes: shifted left so far within a byte; kept to their low bits; made small but not zero.
SHIFTED = [bytes(value << shift & 0xFF for value in range(256)) for shift in range(8)]
LOW_BITS = {depth: bytes(value & ((1 << depth) - 1) for value in range(256)) for depth in (1, 2, 4)}
SMALL = bytes(1 + value % 63 for value in range(256))


def packed(samples, depth):
    """Samples of a byte each, below a byte packed from the high bits."""
    if depth >= 8:
        return samples
    per = 8 // depth
    samples = bytes(samples) + bytes(-len(samples) % per)
    value = 0
    for i in range(per):
        value |= int.from_bytes(samples[i::per].translate(SHIFTED[8 - depth * (i + 1)]), "big")
    return value.to_bytes(len(samples) // per, "big")


def png_file(width, height, colour_type, depth, rows, palette, transparency, interlaced, orientation):
    """Of rows of samples as stored, each of a byte below 16 bits."""
    pixel = CHANNELS[colour_type] * (2 if depth == 16 else 1)
    data = bytearray()
    for first_x, first_y, step_x, step_y in ADAM7 if interlaced else [(0, 0, 1, 1)]:
        if first_x >= width:
            continue
        for y in range(first_y, height, step_y):
            row = rows[y]
            if step_x > 1 and pixel == 1:
                row = row[first_x::step_x]
            elif step_x > 1:
                row = b"".join(row[at : at + pixel] for at in range(pixel * first_x, len(row), pixel * step_x))
            data += b"\0" + packed(row, depth)
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, int(interlaced))
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    if orientation != 1:
        out += chunk(b"eXIf", exif(orientation))
    if palette:
        out += chunk(b"PLTE", palette)
    if transparency is not None:
        out += chunk(b"tRNS", transparency)
    return out + chunk(b"IDAT", zlib.compress(bytes(data), 1)) + chunk(b"IEND", b"")


def noise(rnd, count, depth, rounds_to_high_byte):
    """`count` samples as stored. Those of 16 bits that `rounds_to_high_byte` each round to the byte that they begin
    with: Pillow keeps that byte alone of a colour of 16 bits, where the app rounds, so that only such
    samples tell a fault from that difference. Their low bytes differ from their high ones, as a decoder that swapped
    them would show."""
    if depth < 8:
        return rnd.randbytes(count).translate(LOW_BITS[depth])
    if depth == 8 or not rounds_to_high_byte:
        return rnd.randbytes(count * depth // 8)
    high = rnd.randbytes(count)
    samples = bytearray(2 * count)
    samples[0::2] = high
    samples[1::2] = bytes(map(operator.xor, high, rnd.randbytes(count).translate(SMALL)))
    return samples


def make_png(rnd, width, height, colour_type, depth, keyed, interlaced, orientation=1):
    """Noise of that kind, with a key colour or alphas of its palette where `keyed`; the file, and the key's samples."""
    channels = CHANNELS[colour_type]
    wide = depth == 16 and colour_type != GREY
    pixel = channels * (2 if depth == 16 else 1)
    rows = [noise(rnd, channels * width, depth, wide) for _ in range(height)]
    palette = rnd.randbytes(3 << depth) if colour_type == PALETTE else None
    transparency = key = None
    if keyed and colour_type == PALETTE:
        # Clear, opaque and translucent colours, fewer than the palette's: the colours past them are opaque.
        transparency = bytes((0, 255, rnd.randrange(1, 255))[i % 3] for i in range((1 << depth) // 2 + 1))
    elif keyed:
        key = bytes(rows[0][:pixel])
        # A quarter of the pixels take the key, and no other one the high bytes that Pillow compares it by.
        for y, row in enumerate(rows):
            row = rows[y] = bytearray(row)
            for x in [x for x, chosen in enumerate(rnd.randbytes(width)) if chosen < 64]:
                row[pixel * x : pixel * (x + 1)] = key
            for at in range(0, len(row), pixel) if wide else ():
                if row[at : at + pixel : 2] == key[::2] and row[at : at + pixel] != key:
                    row[at] ^= 1
        key = struct.unpack(f">{channels}H", key) if depth == 16 else tuple(key)
        transparency = struct.pack(f">{channels}H", *key)
    data = png_file(width, height, colour_type, depth, rows, palette, transparency, interlaced, orientation)
    return data, key


def png_reference(path, depth, key):
    """Premultiplied, from Pillow, which gives a grey of 16 bits as it stands, compares a key of a grey with the samples
    as stored while it gives them widened, and gives a colour of 16 bits by its high bytes."""
    with Image.open(path) as image:
        image.load()
        if image.mode in ("1", "L", "I"):
            # Grey: black and white, levels widened from their depth, or samples of 16 bits, which round to a level.
            alpha = Image.new("L", image.size, 255)
            if image.mode == "I":
                grey = image.point(lambda value: value * 255 / 65535 + 0.5).convert("L")
                if key is not None:
                    alpha.putdata([0 if value == key[0] else 255 for value in image.getdata()])
            else:
                grey = image.convert("L")
                if key is not None:
                    alpha = grey.point(lambda level: 0 if level == key[0] * 255 // ((1 << depth) - 1) else 255)
            return Image.merge("RGBA", (grey, grey, grey, alpha)).convert("RGBa")
        if key is not None:
            image.info["transparency"] = tuple(sample >> 8 for sample in key) if depth == 16 else key
        return image.convert("RGBA").convert("RGBa")


# BMP, written here: Pillow writes few of its depths.


def bmp_file(rnd, width, height, bits, from_top=False, run_lengths=False):
    """Noise of a palette of 2^bits colours, or of 16 bits (five to a colour), 24 or 32 with a mask of alpha; an RLE8
    picture of runs up to five pixels long."""
    info_bytes = 108 if bits == 32 else 40
    palette = b"".join(rnd.randbytes(3) + b"\0" for _ in range(1 << bits)) if bits <= 8 else b""
    row_bytes = (width * bits + 31) // 32 * 4
    if run_lengths:
        body = bytearray()
        for _ in range(height):
            x = 0
            while x < width:
                run = min(rnd.randint(1, 5), width - x)
                body += bytes((run, rnd.randrange(256)))
                x += run
            body += b"\0\0"
        body += b"\0\1"
    else:
        body = bytearray()
        for _ in range(height):
            # A pixel of 16 bits leaves its top bit unused.
            row = packed(noise(rnd, width, bits, False), bits) if bits <= 8 else rnd.randbytes(width * bits // 8)
            body += row + bytes(row_bytes - len(row))
    compression = 1 if run_lengths else 3 if bits == 32 else 0
    info = struct.pack("<IiiHHII8xII", info_bytes, width, -height if from_top else height, 1, bits, compression,
                       len(body), len(palette) // 4, 0)
    if bits == 32:
        info += struct.pack("<4I", 0xFF0000, 0xFF00, 0xFF, 0xFF000000) + bytes(info_bytes - 56)
    rows_at = 14 + info_bytes + len(palette)
    return b"BM" + struct.pack("<I4xI", rows_at + len(body), rows_at) + info + palette + bytes(body)


def gif_file(rnd, width, height, bits, interlaced):
    """Noise of 2^bits colours of which one is clear; Pillow interlaces only a picture of 16 pixels or more each way."""
    image = Image.new("P", (width, height))
    image.putpalette(rnd.randbytes(3 << bits))
    image.putdata(noise(rnd, width * height, bits, False))
    out = io.BytesIO()
    image.save(out, "GIF", transparency=rnd.randrange(1 << bits), interlace=interlaced, optimize=False)
    return out.getvalue()


# WebP, written by Pillow, and animations put together here from its pictures, so that a first frame may lie within
# its canvas.


def webp_picture(rnd, width, height, lossless, alpha):
    mode = "RGBA" if alpha else "RGB"
    return Image.frombytes(mode, (width, height), rnd.randbytes(width * height * len(mode)))


def webp_file(image, lossless, **options):
    out = io.BytesIO()
    image.save(out, "WEBP", lossless=lossless, quality=90, **options)
    return out.getvalue()


def riff_chunk(kind, data):
    return kind + struct.pack("<I", len(data)) + data + bytes(len(data) & 1)


def animation(canvas, frames):
    """Frames, each (left, top, picture, lossless), on a canvas that is clear where no frame lies."""
    width, height = canvas
    # Of an animation with alpha; the background is clear, and it loops for ever.
    body = riff_chunk(b"VP8X", b"\x12\0\0\0" + (width - 1).to_bytes(3, "little") + (height - 1).to_bytes(3, "little"))
    body += riff_chunk(b"ANIM", bytes(6))
    for left, top, picture, lossless in frames:
        still = webp_file(picture, lossless)
        # The still picture's own chunks, but its header of the extended kind.
        at, chunks = 12, b""
        while at + 8 <= len(still):
            length = struct.unpack("<I", still[at + 4 : at + 8])[0]
            if still[at : at + 4] != b"VP8X":
                chunks += still[at : at + 8 + length + (length & 1)]
            at += 8 + length + (length & 1)
        fields = b"".join(value.to_bytes(3, "little") for value in
                          (left // 2, top // 2, picture.width - 1, picture.height - 1, 100))
        body += riff_chunk(b"ANMF", fields + b"\0" + chunks)
    return b"RIFF" + struct.pack("<I", 4 + len(body)) + b"WEBP" + body


def webp_files(rnd, width, height):
    """Each kind of WebP: its name and its file."""
    files = []
    for lossless in (False, True):
        for alpha in (False, True):
            kind = ("lossless" if lossless else "lossy") + ", with alpha" * alpha
            files.append((kind, webp_file(webp_picture(rnd, width, height, lossless, alpha), lossless)))
    black = Image.new("RGBA", (width, height), (0, 0, 0, 255))
    for lossless in (False, True):
        # As Pillow animates, the first frame over the whole canvas.
        first = webp_picture(rnd, width, height, lossless, True)
        files.append((("lossless" if lossless else "lossy") + " animation",
                      webp_file(first, lossless, save_all=True, append_images=[black], duration=100)))
    # The first frame in the middle of its canvas, at even places, as frames lie.
    left, top = width // 4 * 2, height // 4 * 2
    inside = webp_picture(rnd, max(width - left - width // 4, 1), max(height - top - height // 4, 1), False, True)
    files.append(("animation whose first frame lies within its canvas",
                  animation((width, height), [(left, top, inside, False), (0, 0, black, True)])))
    return files


def webp_reference(dwebp, path, halvings):
    """Scaled by the WebP library's own program as the app scales it, premultiplied after."""
    with Image.open(path) as image:
        width, height = image.size
    times = possible_halvings(width, height, halvings)
    scale = ["-scale", str(width >> times), str(height >> times)] if times else []
    out = subprocess.run([dwebp, *scale, "-pam", "-o", "-", str(path)], capture_output=True, check=True).stdout
    # A PAM's header is a line for each of its fields, up to its end.
    end = out.index(b"ENDHDR\n") + 7
    fields = dict(line.split(b" ", 1) for line in out[:end].splitlines()[1:-1])
    size = int(fields[b"WIDTH"]), int(fields[b"HEIGHT"])
    return Image.frombytes("RGBA", size, out[end:]).convert("RGBa")


def other_reference(path, _):
    with Image.open(path) as image:
        return image.convert("RGBA").convert("RGBa")


# JPEG, written and decoded by the JPEG library's own programs.

JPEG_KINDS = {
    "baseline, 4:2:0": [],
    "4:2:2": ["-sample", "2x1"],
    "4:4:0": ["-sample", "1x2"],
    "4:4:4": ["-sample", "1x1"],
    "progressive": ["-progressive"],
    "progressive, 4:4:4": ["-progressive", "-sample", "1x1"],
    "grey": ["-grayscale"],
    "progressive grey": ["-grayscale", "-progressive"],
    "restarts at every block": ["-restart", "1B"],
    "arithmetic": ["-arithmetic"],
    "progressive arithmetic": ["-arithmetic", "-progressive"],
    "inks": None,
}


def jpeg_file(cjpeg, rnd, width, height, options):
    """Noise through the JPEG library's writer, or, without options, of inks through Pillow, which stores them inverted,
    as most programs do: the JPEG library's writer takes colours and greys alone."""
    if options is None:
        out = io.BytesIO()
        Image.frombytes("CMYK", (width, height), rnd.randbytes(width * height * 4)).save(out, "JPEG", quality=90)
        return out.getvalue()
    grey = "-grayscale" in options
    mode = "L" if grey else "RGB"
    pixels = Image.frombytes(mode, (width, height), rnd.randbytes(width * height * len(mode)))
    source = io.BytesIO()
    pixels.save(source, "PPM")
    out = subprocess.run([cjpeg, "-quality", "90", *options], input=source.getvalue(), capture_output=True, check=True)
    return out.stdout


def inks_without_marker(rnd, width, height):
    """Inks of noise, but no black, stored as they stand, without the marker that says that they are inverted; and
    the same inks with all the black, inverted, with the marker. The JPEG library's program reads inks as inverted
    whatever the marker says, and the first as stored is the second so read, inverted."""
    inks = rnd.randbytes(width * height * 3)
    files = []
    for black in (255, 0):
        # Pillow stores inks inverted, under the marker.
        pixels = bytes(value for at in range(0, len(inks), 3) for value in (*inks[at : at + 3], black))
        out = io.BytesIO()
        Image.frombytes("CMYK", (width, height), pixels).save(out, "JPEG", quality=90)
        files.append(out.getvalue())
    stored, at = files[0], 2
    while stored[at + 1] != 0xEE:
        at += 2 + struct.unpack(">H", stored[at + 2 : at + 4])[0]
    return stored[:at] + stored[at + 2 + struct.unpack(">H", stored[at + 2 : at + 4])[0] :], files[1]


def jpeg_reference(djpeg, path, halvings):
    """At one of the library's own scales; inks as colours, as the program turns them."""
    out = subprocess.run([djpeg, "-scale", f"1/{1 << halvings}", "-pnm", str(path)], capture_output=True, check=True)
    with Image.open(io.BytesIO(out.stdout)) as image:
        return image.convert("RGBA").convert("RGBa")


class Picture:
    """One file, and what the other decoders make of it at each halving."""

    def __init__(self, kind, size, path, data, decode, own_halvings=0, off_by=0, decoded=None, passes=False):
        """`decode` gives the picture premultiplied, as stored, halved so many times by its decoder itself, which does
        that up to `own_halvings` times, into `decoded`, which pictures of the same pixels may share. The two may differ
        by `off_by` levels; and by one where a reduction averages a picture that comes in `passes`, as the app adds
        each pass to the rounded means of those before it."""
        self.kind, self.size, self.path = kind, size, path
        path.write_bytes(data)
        self.decode, self.own_halvings, self.off_by, self.passes = decode, own_halvings, off_by, passes
        self.decoded = {} if decoded is None else decoded
        with Image.open(path) as image:
            self.orientation = image.getexif().get(0x0112, 1)

    def halvings(self):
        """Each halving until the size stops changing, and the one after, which gives it again."""
        asked, last = [], None
        for halvings in range(16):
            asked.append(halvings)
            size = self.expected(halvings)[0].size
            if size == last:
                break
            last = size
        return asked

    def expected(self, halvings):
        """Upright, and how many levels the app's may differ by."""
        own = min(halvings, self.own_halvings)
        if own not in self.decoded:
            self.decoded[own] = self.decode(self.path, own)
        image, times = reduced(self.decoded[own], halvings - own)
        if self.orientation in UPRIGHT:
            image = image.transpose(UPRIGHT[self.orientation])
        return image, max(self.off_by, 1 if times and self.passes else 0)


def pictures(folder, size, cjpeg, djpeg, dwebp):
    """Every kind at that size, each of its own noise."""
    made = []
    width, height = size
    rnd = random.Random(f"{width}x{height}")

    def add(kind, suffix, data, decode, **options):
        path = folder / f"{width}x{height}-{len(made)}{suffix}"
        made.append(Picture(kind, size, path, data, decode, **options))

    for colour_type, depth in PNG_KINDS:
        for keyed in (False, True) if colour_type in (GREY, COLOUR, PALETTE) else (False,):
            for interlaced in (False, True):
                data, key = make_png(rnd, width, height, colour_type, depth, keyed, interlaced)
                kind = f"PNG of colour type {colour_type}, depth {depth}" + ", with tRNS" * keyed
                kind += ", interlaced" * interlaced
                add(kind, ".png", data, lambda path, _, d=depth, k=key: png_reference(path, d, k), passes=interlaced)
    data, _ = make_png(rnd, width, height, 6, 8, False, True, orientation=6)
    add("PNG, interlaced, turned right by its EXIF chunk", ".png", data,
        lambda path, _: png_reference(path, 8, None), passes=True)
    for bits, from_top, run_lengths in [(1, False, False), (4, False, False), (8, True, False), (8, False, True),
                                        (16, False, False), (24, False, False), (24, True, False), (32, False, False)]:
        kind = f"BMP of depth {bits}" + ", from the top" * from_top + ", compressed" * run_lengths
        # Pillow widens five bits to eight by cutting the fraction, where the app rounds.
        add(kind, ".bmp", bmp_file(rnd, width, height, bits, from_top, run_lengths), other_reference,
            off_by=1 if bits == 16 else 0)
    for bits, interlaced in [(8, False), (4, True)]:
        add(f"GIF of {1 << bits} colours" + ", interlaced" * interlaced, ".gif",
            gif_file(rnd, width, height, bits, interlaced), other_reference, passes=interlaced)
    for kind, data in webp_files(rnd, width, height):
        if "animation" in kind:
            add(f"WebP, {kind}", ".webp", data, other_reference)
        else:
            add(f"WebP, {kind}", ".webp", data, lambda path, halvings: webp_reference(dwebp, path, halvings),
                own_halvings=16)
    stored, inverted = inks_without_marker(rnd, width, height)
    inverted_path = folder / f"{width}x{height}-{len(made)}-inverted.jpg"
    inverted_path.write_bytes(inverted)
    add("JPEG of inks without a marker", ".jpg", stored,
        lambda _, halvings: ImageChops.invert(jpeg_reference(djpeg, inverted_path, halvings).convert("RGB"))
        .convert("RGBA").convert("RGBa"), own_halvings=JPEG_HALVINGS)
    for kind, options in JPEG_KINDS.items():
        data = jpeg_file(cjpeg, rnd, width, height, options)
        decoded = {}
        add(f"JPEG, {kind}", ".jpg", data, lambda path, halvings: jpeg_reference(djpeg, path, halvings),
            own_halvings=JPEG_HALVINGS, decoded=decoded)
        # The baseline picture, turned by an EXIF segment.
        for orientation in range(2, 9) if options == [] else ():
            segment = b"Exif\0\0" + exif(orientation)
            turned = data[:2] + b"\xff\xe1" + struct.pack(">H", len(segment) + 2) + segment + data[2:]
            add(f"JPEG of orientation {orientation}", ".jpg", turned,
                lambda path, halvings: jpeg_reference(djpeg, path, halvings), own_halvings=JPEG_HALVINGS,
                decoded=decoded)
    return made


def decoded_by_the_app(decoder, requests):
    """What the app makes of each (picture, halvings): its size and RGBA bytes, or None."""
    lines = "".join(f"{halvings} {picture.path}\n" for picture, halvings in requests)
    out = subprocess.run([decoder], input=lines.encode(), capture_output=True, check=True).stdout
    results, at = [], 0
    for _ in requests:
        end = out.index(b"\n", at)
        width, height = map(int, out[at:end].split())
        at = end + 1 + 4 * width * height
        results.append(Image.frombytes("RGBA", (width, height), out[end + 1 : at]) if width else None)
    return results


def disagreement(picture, halvings, shown):
    """What the app shows apart from the others, or None where it agrees."""
    expected, off_by = picture.expected(halvings)
    if shown is None:
        return "does not decode"
    if shown.size != expected.size:
        return f"is {shown.size[0]} x {shown.size[1]} for {expected.size[0]} x {expected.size[1]}"
    difference = ImageChops.difference(shown, Image.frombytes("RGBA", expected.size, expected.tobytes()))
    most = max(high for _, high in difference.getextrema())
    if most <= off_by:
        return None
    # The first pixel that is off by that much, of the RGBA rows.
    values = difference.tobytes()
    at = next(i for i, value in enumerate(values) if value == most) // 4
    x, y = at % shown.size[0], at // shown.size[0]
    return (f"differs by {most} at {x}, {y}: {shown.getpixel((x, y))} for "
            f"{Image.frombytes('RGBA', expected.size, expected.tobytes()).getpixel((x, y))}")


def check(size, folder, decoder, cjpeg, djpeg, dwebp):
    """The pictures of one size at each halving: how many pictures, how many comparisons, and a line for each that
    differed."""
    made = pictures(Path(folder), size, cjpeg, djpeg, dwebp)
    requests = [(picture, halvings) for picture in made for halvings in picture.halvings()]
    # The app's decoder side by side with itself, each over every fourth of them.
    with ThreadPoolExecutor(4) as pool:
        shares = list(pool.map(lambda first: decoded_by_the_app(decoder, requests[first::4]), range(4)))
    faults = []
    for at, (picture, halvings) in enumerate(requests):
        if fault := disagreement(picture, halvings, shares[at % 4][at // 4]):
            faults.append(f"{picture.kind}, {size[0]} x {size[1]}, halved {halvings} times: {fault}")
    return len(made), len(requests), faults


def main(decoder, cjpeg, djpeg, dwebp):
    # A process for each size, as the pictures are made and reduced in Python.
    with tempfile.TemporaryDirectory() as folder, ProcessPoolExecutor(len(SIZES)) as pool:
        programs = {"decoder": decoder, "cjpeg": cjpeg, "djpeg": djpeg, "dwebp": dwebp}
        results = list(pool.map(functools.partial(check, folder=folder, **programs), SIZES))
    faults = [fault for _, _, some in results for fault in some]
    for fault in faults:
        print(fault)
    compared = sum(count for _, count, _ in results)
    print(f"{compared - len(faults)} agreed, {len(faults)} differed, of {sum(made for made, _, _ in results)} pictures "
          "at each halving")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
