"""Renders the plain panels, rules and buttons of a table (see panels.txt) to PNG files.

Usage: panels.py TABLE OUTPUT_FOLDER RSVG_CONVERT
"""

import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

COLOURS = {
    "clear": "none",
    "white": "#ffffff",
    "ground": "#f1f3f6",
    "faint": "#e8ecf0",
    "rule": "#d8dee5",
    "disabled": "#b9c1ce",
    "secondary": "#7484a4",
    "slate": "#424c60",
    "navy": "#202635",
    "green": "#1ecf83",
    "darkGreen": "#18b06f",
    "paleGreen": "#e4f9ef",
    "red": "#e54155",
    "darkRed": "#c43346",
    "wash": "rgba(116,132,164,0.1)",
    "veil": "rgba(0,0,0,0.5)",
    "darkVeil": "rgba(0,0,0,0.72)",
    "toast": "rgba(32,38,53,0.92)",
}
DEFAULT_BORDER_WIDTH = 2


def outline(width, height, radii, inset=0):
    """The path of a rounded rectangle that lies `inset` inside the picture's edges."""
    a, b, c, d = (max(radius - inset, 0) for radius in radii)
    left, top, right, bottom = inset, inset, width - inset, height - inset
    return (
        f"M{left} {top + a} a{a} {a} 0 0 1 {a} {-a} H{right - b} a{b} {b} 0 0 1 {b} {b} "
        f"V{bottom - c} a{c} {c} 0 0 1 {-c} {c} H{left + d} a{d} {d} 0 0 1 {-d} {-d} Z"
    )


def hairline(width, height, side):
    return {
        "top": f"M0 0.5 H{width}",
        "bottom": f"M0 {height - 0.5} H{width}",
        "left": f"M0.5 0 V{height}",
        "right": f"M{width - 0.5} 0 V{height}",
    }[side]


def drawing(width, height, fill, radius=("0",), border=(), rules=()):
    radii = [int(value) for value in radius] * (4 // len(radius))
    shapes = [f'<path d="{outline(width, height, radii)}" fill="{COLOURS[fill]}"/>']
    if border:
        stroke = int(border[1]) if len(border) > 1 else DEFAULT_BORDER_WIDTH
        path = outline(width, height, radii, stroke / 2)
        shapes.append(f'<path d="{path}" stroke="{COLOURS[border[0]]}" stroke-width="{stroke}"/>')
    shapes += [f'<path d="{hairline(width, height, side)}" stroke="{COLOURS["rule"]}"/>' for side in rules]
    body = "".join(shapes)
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" fill="none">{body}</svg>'


def parse_row(row):
    """The name and the SVG text of one row of the table."""
    name, size, fill, *rest = (cell.strip() for cell in row.split("|"))
    width, height = map(int, size.split("x"))
    options = (option.split("=") for option in " ".join(rest).split())
    return name, drawing(width, height, fill, **{key: value.split(",") for key, value in options})


def read_table(table):
    for number, row in enumerate(table.read_text(encoding="utf-8").splitlines(), 1):
        if not row.strip() or row.startswith("#"):
            continue
        try:
            yield parse_row(row)
        except (KeyError, TypeError, ValueError) as error:
            sys.exit(f"{table}:{number}: cannot read this row: {error}")


def main(table, folder, converter):
    def render(panel):
        name, svg = panel
        subprocess.run([converter, "--output", Path(folder, f"{name}.png")], input=svg.encode(), check=True)

    panels = list(read_table(Path(table)))
    with ThreadPoolExecutor() as pool:
        list(pool.map(render, panels))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
