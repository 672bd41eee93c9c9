"""Runs the driver and uses the app through it, as a person would."""

import json
import os
import re
import select
import shlex
import subprocess
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DRIVER = ROOT / os.environ.get("VANTOR_BUILD_DIR", "build/sanitize") / "vantor-drive"

WIDTH, HEIGHT = 750, 1334
ANSWER_SECONDS = 120
# How long a journey waits for a node to show: what a machine ten times slower than usual still keeps.
PATIENCE_SECONDS = 120
FULL_LOG = {"VANTOR_LOG": "debug"}
FAULT = re.compile(r"Sanitizer|runtime error:|WARNING.*(JNI|native method)|FATAL ERROR|A fatal error|Exception in thread")
ACCOUNT_BOX, PASSWORD_BOX, SIGN_IN_BUTTON = "11位手机号码", "6至16位字母和数字", "login"


class DriverError(Exception):
    """The driver refused a command, or did not survive it."""


class CommandRefused(DriverError):
    """The driver refused a command, and runs on."""


class App:
    """One installation of the app: its files outlive a restart. Use it in a `with` block, or call start and quit.

    Whatever acts on the app settles afterwards. That also outlasts a toast, so each such method takes `until`, a
    text or name to wait for instead, and `settle=False`, which waits for nothing."""

    def __init__(self, folder, server, height=HEIGHT, clock=None, scale=1):
        """`clock` is the local time at which the app's clock starts, in place of the machine's; `scale` the pixels
        for each of the screen's, as a window fitted to a smaller display shows it."""
        self.folder = Path(folder)
        self.writable = self.folder / "files"
        self.writable.mkdir(parents=True, exist_ok=True)
        self.server = server
        self.height = height
        self.clock = clock
        self.scale = scale
        # More variables for the app's process, and words before its command, as of a program that it runs under.
        self.environment = {}
        self.wrapper = []
        self._log = self.folder / "stderr.txt"
        self._process = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *_):
        self.quit()

    # The process.

    def start(self, **then):
        with open(self._log, "ab") as log:
            self._process = subprocess.Popen(
                [
                    *self.wrapper,
                    DRIVER,
                    self.writable,
                    *("--height", str(self.height), "--scale", str(self.scale)),
                    *(["--clock", self.clock] if self.clock else []),
                ],
                # Drivers run side by side, so each draws on its own thread. The log keeps every line for the tests.
                env=os.environ
                | self.server.environment
                | {"LP_NUM_THREADS": "0", "VANTOR_CENSUS": "1"}
                | FULL_LOG
                | self.environment,
                stdin=subprocess.PIPE,
                stdout=subprocess.PIPE,
                stderr=log,
            )
        self._act("wait", 0, **then)
        return self

    def quit(self):
        """Ends the app in good order; raises if it fails to, or has ever reported a fault."""
        status = self._end() if self._process else 0
        if status != 0 or FAULT.search(self.log()):
            raise DriverError(f"the app reported a fault (exit status {status}):\n{self._log_excerpt()}")

    def running(self):
        return self._process is not None and self._process.poll() is None

    def kill(self):
        if self._process:
            self._process.kill()
            self._end()

    def kill_after(self, seconds):
        """Whatever it is doing by then; the command under way fails. Call `kill` before the next start."""
        threading.Timer(seconds, self._process.kill).start()

    def restart(self, **then):
        """Also starts an app that was killed."""
        self.quit()
        self.start(**then)

    def log(self):
        """All that the app has printed."""
        return self._log.read_text(errors="replace") if self._log.exists() else ""

    def processor_seconds(self):
        """The processor time that the app has used, which unlike the clock's does not grow with the machine's load."""
        fields = Path(f"/proc/{self._process.pid}/stat").read_text().rpartition(")")[2].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def memory(self):
        """The resident memory, and its peak since the start or the last `forget_peak`, in MB."""
        status = Path(f"/proc/{self._process.pid}/status").read_text()
        fields = dict(line.split(":", 1) for line in status.splitlines())
        return tuple(int(fields[name].split()[0]) / 1024 for name in ("VmRSS", "VmHWM"))

    def libraries(self):
        """The names of the shared libraries that the app's process has loaded, without ".so" and what follows."""
        maps = Path(f"/proc/{self._process.pid}/maps").read_text().splitlines()
        return {Path(line.split()[-1]).name.partition(".so")[0] for line in maps if ".so" in line}

    def forget_peak(self):
        Path(f"/proc/{self._process.pid}/clear_refs").write_text("5")

    def command(self, *words):
        """Sends one command and returns its answer."""
        line = shlex.join(str(word) for word in words)
        if "\n" in line:
            raise ValueError("a command is one line")
        os.write(self._process.stdin.fileno(), line.encode(errors="surrogateescape") + b"\n")
        answered, _, _ = select.select([self._process.stdout], [], [], ANSWER_SECONDS)
        text = self._process.stdout.readline() if answered else b""
        if not text:
            self.kill()
            raise DriverError(f"no answer to {line}:\n{self._log_excerpt()}")
        answer = json.loads(text.decode(errors="replace"))
        if not answer["ok"]:
            raise CommandRefused(f"{line}: {answer['error']}")
        return answer

    # Acting.

    def tap(self, *target, **then):
        """Takes a name or text, x and y, or one of `nodes()`."""
        self._act("tap", *(centre(target[0]) if isinstance(target[0], dict) else target), **then)

    def drag(self, x1, y1, x2, y2, seconds=0.3, **then):
        self._act("drag", x1, y1, x2, y2, seconds, **then)

    def type(self, text):
        self.command("type", text)

    def enter(self, **then):
        self._act("enter", **then)

    def fill(self, target, text, **then):
        """Taps an edit box, replaces its text and presses the done key."""
        self.tap(target)
        self.type(text)
        self.enter(**then)

    def back(self, **then):
        self._act("back", **then)

    def java(self, message, data="", code=0, **then):
        """Sends a message from the Java side; a dict goes as JSON."""
        self._act("java", message, code, json.dumps(data, ensure_ascii=False) if isinstance(data, dict) else data, **then)

    def background(self, **then):
        self._act("background", **then)

    def foreground(self, **then):
        self._act("foreground", **then)

    def open(self, screen, variant="", **then):
        """Opens an entry of tools/drive/demos/ by screen number or class name."""
        self._act("open", screen, *filter(None, [variant]), **then)

    def show(self, demo):
        """Opens an entry of `demos()` as the gallery pictures it: what shows only for a while, while it shows."""
        if demo["pictured_after"]:
            self.open(demo["name"], demo["variant"], settle=False)
            self.command("wait", demo["pictured_after"])
        else:
            self.open(demo["name"], demo["variant"])

    def close(self, **then):
        self._act("close", **then)

    def sign_in(self, account=None, password=None, **then):
        """Fills in the sign-in screen, by default with the demo account."""
        self.fill(ACCOUNT_BOX, account or self.server.account)
        self.fill(PASSWORD_BOX, password or self.server.password)
        self.tap(SIGN_IN_BUTTON, **then)

    def open_tab(self, title, **then):
        """Taps the home screen's tab, not another text that reads the same."""
        tabs = self.nodes(title)
        if not tabs:
            raise DriverError(f"no tab {title} among {self.texts()}")
        self.tap(min(tabs, key=lambda node: node["y"]), **then)

    def scroll_to(self, target, step=400, x=WIDTH / 2):
        """Drags the list at `x` upwards (downwards for a negative step) until the target shows; returns its node."""
        before = None
        while (nodes := self.nodes()) != before:
            if found := [node for node in nodes if _matches(node, target)]:
                return found[-1]
            before = nodes
            # Slowly, so that the list is not flung past the target.
            self.drag(x, (self.height - step) / 2, x, (self.height + step) / 2, seconds=2)
        raise DriverError(f"{target} is not in the list, which ends with {self.texts()}")

    # Letting time pass.

    def wait(self, seconds):
        self.command("wait", seconds)

    def date(self, unix_time):
        """Sets the phone's date alone; gives the date that the app now sees."""
        return self.command("date", int(unix_time))["date"]

    def settle(self):
        self.command("settle")

    def wait_for(self, target):
        """Runs in short steps until a node with that name or text shows."""
        deadline = time.monotonic() + PATIENCE_SECONDS
        while not self.nodes(target):
            if time.monotonic() > deadline:
                raise DriverError(f"{target} did not appear among {self.texts()}")
            # The server takes real time, which the app's own time-outs must not outrun.
            time.sleep(0.02)
            self.wait(0.05)

    # Looking.

    def screens(self):
        return self.command("look")["screens"]

    def texts(self):
        return self.command("look")["texts"]

    def nodes(self, target=None):
        """The visible nodes in drawing order, all or those with a name or text: name, text, x, y, width, height."""
        return [node for node in self.command("look")["nodes"] if target is None or _matches(node, target)]

    def census(self):
        return self.command("look")["census"]

    def shot(self, path=None):
        path = Path(path or self.folder / "shot.png").resolve()
        self.command("shot", path)
        return path

    def messages(self, message=None):
        """What Java got since the last call, all or those with one id; the others are forgotten too."""
        return [entry for entry in self.command("messages")["messages"] if message in (None, entry["id"])]

    def stored(self, key):
        """The text in the key/value store; None when there is none."""
        return self.command("stored", key)["value"]

    def unsent(self):
        """The rates of each heart-rate batch that the outbox holds and has not given up, oldest first."""
        return self.command("unsent")["rates"]

    def _act(self, *words, settle=True, until=None):
        self.command(*words)
        if until is not None:
            self.wait_for(until)
        elif settle:
            self.settle()

    def _end(self):
        process, self._process = self._process, None
        try:
            process.communicate(timeout=ANSWER_SECONDS)
        finally:
            process.kill()
        return process.returncode

    def _log_excerpt(self):
        log = self.log()
        fault = FAULT.search(log)
        return log[max(0, fault.start() - 500) :][:8000] if fault else log[-4000:]


def centre(node):
    return node["x"] + node["width"] / 2, node["y"] + node["height"] / 2


def _matches(node, target):
    return target in (node["name"], node["text"])


def demos():
    """What `open` can show: the screen number (0 for a sheet of cells), name and variant of each."""
    listing = subprocess.run([DRIVER, "--list"], check=True, stdout=subprocess.PIPE).stdout
    return [json.loads(line) for line in listing.splitlines()]
