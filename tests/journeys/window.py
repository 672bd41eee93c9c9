"""A real mouse on a real window."""

import os
import subprocess
import time

from PIL import Image, ImageChops, ImageGrab, ImageStat

from tools.drive.client import HEIGHT, WIDTH, centre

PATIENCE = 60
# Distances between pictures, in levels of a colour: of the window from the driver, and from itself.
ALIKE, UNCHANGED = 14, 4


class Display:
    def __init__(self, number):
        self.environment = os.environ | {"DISPLAY": f":{number}", "SDL_VIDEODRIVER": "x11"}

    def do(self, *words):
        command = ["xdotool", *map(str, words)]
        return subprocess.run(command, env=self.environment, check=True, stdout=subprocess.PIPE, timeout=60).stdout

    def wait_for_window(self, window_class):
        return int(self.do("search", "--sync", "--onlyvisible", "--class", window_class).split()[0])

    def frame(self, window):
        geometry = dict(line.split(b"=") for line in self.do("getwindowgeometry", "--shell", window).split())
        return [int(geometry[key]) for key in (b"X", b"Y", b"WIDTH", b"HEIGHT")]

    def size(self, window):
        return self.frame(window)[2:]

    def picture(self, window):
        x, y, width, height = self.frame(window)
        return ImageGrab.grab((x, y, x + width, y + height), xdisplay=self.environment["DISPLAY"])

    def point(self, window, across, down):
        """At these fractions of the window."""
        width, height = self.size(window)
        self.do("mousemove", "--window", window, int(width * across), int(height * down))

    def click(self, window, across, down):
        self.point(window, across, down)
        self.do("click", 1)


class Mouse:
    """A window cannot be asked what it shows. So a driver, the rehearsal, takes each step too: it tells where a target
    is and how it looks, and the mouse waits until the window looks the same there."""

    def __init__(self, display, window, rehearsal):
        self.display, self.window, self.rehearsal = display, window, rehearsal
        self.turned = False

    def see(self, target):
        """Waits until the target stands still in the window; returns its node."""
        node = self.rehearsal.nodes(target)[-1]
        expected = _detail(Image.open(self.rehearsal.shot()), node)

        def shows():
            seen = self._look_at(node)
            time.sleep(0.2)
            return _distance(seen, expected) < ALIKE and _distance(seen, self._look_at(node)) < UNCHANGED

        assert _comes_true(shows, PATIENCE), f"the window does not show {target}"
        return node

    def click(self, *targets, **then):
        """Each target must change or go when it is clicked."""
        for target in targets:
            node = self.see(target)
            # A loading box takes clicks before it can be seen.
            assert any(self._reacts(node) for _ in range(6)), f"{target} ignores the mouse"
            self.rehearsal.tap(node, **then)

    def press(self, x, y):
        """Clicks in the window alone."""
        self.display.click(self.window, *self._fractions(x, y))

    def scroll_to_top(self):
        start, end = 1050, 300
        for _ in range(2):
            self.rehearsal.drag(40, start, 40, end, seconds=1)
            self.display.point(self.window, *self._fractions(40, start))
            self.display.do("mousedown", 1)
            for step in range(1, 9):
                self.display.point(self.window, *self._fractions(40, start + (end - start) * step / 8))
            self.display.do("mouseup", 1, "sleep", 1)

    def turn(self):
        self.display.point(self.window, 0.5, 0.5)
        self.display.do("key", "F2")
        self.turned = not self.turned

    def _reacts(self, node):
        before = self._look_at(node)
        self.press(*centre(node))
        return _comes_true(lambda: _distance(before, self._look_at(node)) >= UNCHANGED, PATIENCE / 6)

    def _look_at(self, node):
        picture = self.display.picture(self.window)
        return _detail(picture.rotate(-90, expand=True) if self.turned else picture, node)

    def _fractions(self, x, y):
        return (1 - y / HEIGHT, 1 - x / WIDTH) if self.turned else (x / WIDTH, 1 - y / HEIGHT)


def _detail(picture, node):
    """The node's part of an upright picture, so coarse that the picture's scale does not matter."""
    left, top = node["x"], HEIGHT - node["y"] - node["height"]
    box = [round(edge) for edge in (left, top, left + node["width"], top + node["height"])]
    return picture.convert("RGB").resize((WIDTH, HEIGHT)).crop(box).resize((8, 4), Image.BILINEAR)


def _distance(one, other):
    return max(ImageStat.Stat(ImageChops.difference(one, other)).rms)


def _comes_true(condition, seconds):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.2)
    return True
