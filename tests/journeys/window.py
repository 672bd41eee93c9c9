"""A real mouse on a real window."""

import os
import re
import socket
import subprocess
import threading
import time
from contextlib import contextmanager, suppress
from itertools import count
from pathlib import Path

from PIL import Image, ImageChops, ImageGrab, ImageStat

from tools.drive.client import HEIGHT, WIDTH, centre

PATIENCE = 60
WHOLE_SCREEN = {"name": "the whole screen", "text": "", "x": 0, "y": 0, "width": WIDTH, "height": HEIGHT}
# Distances between pictures, in levels of a colour: of the window from the driver, and from itself.
ALIKE, UNCHANGED = 14, 4
REACTION = (32, 8)
# The name of the window that dims the app's screen behind the desktop's dialogs.
DIMMED = b"dimmed"


@contextmanager
def desktop(managed=True):
    """An X server with a light window manager on it, as a user's desktop has: windows get frames, and can be closed,
    minimised and restored; or, not `managed`, a bare one, where windows lie as their clients place and stack them. It
    takes a free display, or the one that VANTOR_DISPLAY names."""
    chosen = [f":{os.environ['VANTOR_DISPLAY']}"] if os.environ.get("VANTOR_DISPLAY") else []
    command = ["Xvfb", *chosen, "-displayfd", "1", "-screen", "0", "1280x900x24", "-noreset"]
    with subprocess.Popen(command, stdout=subprocess.PIPE) as xvfb:
        display = Display(int(xvfb.stdout.readline()))
        if not managed:
            yield display
        else:
            with subprocess.Popen(["openbox"], env=display.environment, stderr=subprocess.DEVNULL) as manager:
                assert comes_true(display.managed, 30), "the window manager does not start"
                yield display
                manager.terminate()
        xvfb.terminate()


SOCKETS = Path("/tmp/.X11-unix")


@contextmanager
def dropping(display, connections=None):
    """A display of its own in front of `display`'s X server that takes its first `connections` (all, with None) and
    closes each once its client has asked to connect; those that follow reach the server."""
    number, lock, listener = _free_display()
    try:
        listener.listen()
        if connections is not None:
            (SOCKETS / f"X{number}").symlink_to(SOCKETS / f"X{display.number}")

        def drop():
            with listener:
                for _ in count() if connections is None else range(connections):
                    try:
                        client, _ = listener.accept()
                    except OSError:
                        return
                    with client, suppress(OSError):
                        _take_connection_request(client)

        dropper = threading.Thread(target=drop, daemon=True)
        dropper.start()
        yield Display(number)
        # Ends an accept that waits.
        with suppress(OSError):
            listener.shutdown(socket.SHUT_RDWR)
        dropper.join()
    finally:
        listener.close()
        (SOCKETS / f"X{number}").unlink(missing_ok=True)
        lock.unlink()


@contextmanager
def vacant():
    """A display that no server holds: its clients find its name, and no one listening."""
    number, lock, name = _free_display()
    try:
        yield Display(number)
    finally:
        name.close()
        lock.unlink()


def _free_display():
    """A display number that no server holds, its lock file and its socket of the abstract namespace, which clients
    try first, bound and not yet listening."""
    for number in range(600, 1000):
        lock = Path(f"/tmp/.X{number}-lock")
        try:
            with lock.open("x") as locked:
                locked.write(f"{os.getpid():10d}\n")
        except FileExistsError:
            continue
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            if (SOCKETS / f"X{number}").exists():
                raise OSError("taken")
            listener.bind(f"\0{SOCKETS}/X{number}")
            return number, lock, listener
        except OSError:
            listener.close()
            lock.unlink()
    raise RuntimeError("no free display number")


def _take_connection_request(client):
    """Reads what a client sends to connect: 12 bytes and the padded name and data of its authorisation."""
    client.settimeout(PATIENCE)
    wanted, received = 12, b""
    while len(received) < wanted:
        part = client.recv(wanted - len(received))
        if not part:
            return
        received += part
        if len(received) == 12:
            order = "little" if received[:1] == b"l" else "big"
            name, data = (int.from_bytes(received[at : at + 2], order) for at in (6, 8))
            wanted += -(-name // 4) * 4 + -(-data // 4) * 4


class Display:
    def __init__(self, number):
        self.number = number
        self.environment = os.environ | {"DISPLAY": f":{number}", "SDL_VIDEODRIVER": "x11"}

    def do(self, *words):
        return self._tool("xdotool", *words)

    def managed(self):
        return b"window id" in self._tool("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")

    def wait_for_window(self, window_class):
        """The first visible window of the class, other than the dimmed picture of the app's screen behind a dialog. A
        search ends in an error when a window goes while it looks, as windows do while the app and the window manager
        start, so it looks again."""
        deadline = time.monotonic() + PATIENCE
        while True:
            try:
                found = map(int, self.do("search", "--onlyvisible", "--class", window_class).split())
                return next(window for window in found if self.do("getwindowname", window).strip() != DIMMED)
            except (subprocess.CalledProcessError, StopIteration):
                if time.monotonic() > deadline:
                    raise
            time.sleep(0.1)

    def frame(self, window):
        """Where the window's own content is on the screen, without the frame that the manager gives it."""
        info = self._tool("xwininfo", "-id", window).decode()
        values = dict(re.findall(r"^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s+(-?\d+)", info, re.M))
        return [int(values[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]

    def size(self, window):
        return self.frame(window)[2:]

    def picture(self, window):
        x, y, width, height = self.frame(window)
        return ImageGrab.grab((x, y, x + width, y + height), xdisplay=self.environment["DISPLAY"])

    def point(self, window, across, down):
        """At these fractions of the window."""
        x, y, width, height = self.frame(window)
        self.do("mousemove", x + int(width * across), y + int(height * down))

    def click(self, window, across, down):
        self.point(window, across, down)
        self.do("click", 1)

    def minimise(self, window):
        self.do("windowminimize", "--sync", window)

    def restore(self, window):
        self.do("windowactivate", "--sync", window)

    def _tool(self, *words):
        command = list(map(str, words))
        return subprocess.run(command, env=self.environment, check=True, stdout=subprocess.PIPE, timeout=60).stdout


class Mouse:
    """A window cannot be asked what it shows. So a driver, the rehearsal, takes each step too: it tells where a target
    is and how it looks, and the mouse waits until the window looks the same there."""

    def __init__(self, display, window, rehearsal):
        self.display, self.window, self.rehearsal = display, window, rehearsal
        self.turned = False

    def see(self, target):
        """Waits until the target stands still in the window; returns its node. The target may be a node."""
        node = target if isinstance(target, dict) else self.rehearsal.nodes(target)[-1]
        expected = detail(Image.open(self.rehearsal.shot()), node)

        def shows():
            seen = self.look_at(node)
            time.sleep(0.2)
            return distance(seen, expected) < ALIKE and distance(seen, self.look_at(node)) < UNCHANGED

        assert comes_true(shows, PATIENCE), self._both(f"the window does not show {node['name'] or node['text']}")
        return node

    def click(self, *targets, **then):
        """Each target must change or go when it is clicked."""
        for target in targets:
            node = self.see(target)
            # A loading box takes clicks before it can be seen.
            assert any(self._reacts(node) for _ in range(6)), self._both(f"{target} ignores the mouse")
            self.rehearsal.tap(node, **then)

    def touch(self, target):
        """Clicks a target that stays as it looks, such as a letter of an index."""
        node = self.see(target)
        self.press(*centre(node))
        self.rehearsal.tap(node)

    def press(self, x, y):
        """Clicks in the window alone."""
        self.display.click(self.window, *self._fractions(x, y))

    def fill(self, target, text):
        """Clicks an edit box, types the text and presses the done key."""
        self.press(*centre(self.see(target)))
        self.display.do("sleep", 0.5, "type", text)
        self.display.do("key", "Return")
        self.rehearsal.fill(target, text)

    def back(self):
        """The back key, and a wait until the screen that it closes has gone."""
        self.display.do("key", "Escape")
        self.rehearsal.back()
        self.see(WHOLE_SCREEN)

    def drag(self, start, end):
        """A slow drag between two points of the screen, which leaves no momentum, in the window and the rehearsal."""
        self.rehearsal.drag(*start, *end, seconds=1)
        self.display.point(self.window, *self._fractions(*start))
        self.display.do("mousedown", 1)
        for step in range(1, 9):
            between = [first + (last - first) * step / 8 for first, last in zip(start, end)]
            self.display.point(self.window, *self._fractions(*between))
            time.sleep(0.1)
        self.display.do("sleep", 0.3, "mouseup", 1, "sleep", 1)

    def scroll_to_top(self):
        for _ in range(2):
            self.drag((40, 1050), (40, 300))

    def scroll_to_bottom(self):
        for _ in range(2):
            self.drag((40, 300), (40, 1050))

    def scroll_to(self, target):
        """Scrolls the content up until the target is on the screen; returns its node."""
        for _ in range(8):
            if self.in_view(target):
                return self.see(target)
            self.drag((WIDTH / 2, 400), (WIDTH / 2, 800))
        raise AssertionError(f"{target} does not come into view")

    def in_view(self, target):
        """Whether the target lies whole between the bars."""
        nodes = self.rehearsal.nodes(target)
        return bool(nodes) and 0 <= nodes[-1]["y"] and nodes[-1]["y"] + nodes[-1]["height"] < HEIGHT - 100

    def turn(self):
        self.display.point(self.window, 0.5, 0.5)
        self.display.do("key", "F2")
        self.turned = not self.turned

    def _both(self, failure):
        """The failure, with where to see what the window and the rehearsal show."""
        seen = self.rehearsal.folder / "window.png"
        self.display.picture(self.window).save(seen)
        return f"{failure}: the window shows {seen}, the rehearsal {self.rehearsal.shot()}"

    def _reacts(self, node):
        # Finer than a look, for a button may change no more than the colour of its text.
        before = self.look_at(node, REACTION)
        self.press(*centre(node))
        return comes_true(lambda: distance(before, self.look_at(node, REACTION)) >= UNCHANGED, PATIENCE / 6)

    def look_at(self, node, size=(8, 4)):
        """The node's part of the window, reduced to `size`: coarse, so that the window's scale does not matter."""
        picture = self.display.picture(self.window)
        return detail(picture.rotate(-90, expand=True) if self.turned else picture, node, size)

    def _fractions(self, x, y):
        return (1 - y / HEIGHT, 1 - x / WIDTH) if self.turned else (x / WIDTH, 1 - y / HEIGHT)


def detail(picture, node, size=(8, 4)):
    """The node's part of an upright picture of the screen, reduced to `size`."""
    left, top = node["x"], HEIGHT - node["y"] - node["height"]
    box = [round(edge) for edge in (left, top, left + node["width"], top + node["height"])]
    return picture.convert("RGB").resize((WIDTH, HEIGHT)).crop(box).resize(size, Image.BILINEAR)


def distance(one, other):
    return max(ImageStat.Stat(ImageChops.difference(one, other)).rms)


def comes_true(condition, seconds):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.2)
    return True
