"""The launcher in a real window, used with mouse and keyboard under Xvfb."""

import os
import subprocess
import time
from contextlib import contextmanager

import pytest
from live_class import EXERCISE, REST, start_with_strap, uploaded

from tools.drive.client import ACCOUNT_BOX, DRIVER, FAULT, HEIGHT, PASSWORD_BOX, SIGN_IN_BUTTON, WIDTH, centre


class Display:
    def __init__(self, number):
        self.environment = os.environ | {"DISPLAY": f":{number}", "SDL_VIDEODRIVER": "x11"}

    def do(self, *words):
        command = ["xdotool", *map(str, words)]
        return subprocess.run(command, env=self.environment, check=True, stdout=subprocess.PIPE, timeout=60).stdout

    def wait_for_window(self, window_class):
        return int(self.do("search", "--sync", "--onlyvisible", "--class", window_class).split()[0])

    def size(self, window):
        geometry = dict(line.split(b"=") for line in self.do("getwindowgeometry", "--shell", window).split())
        return int(geometry[b"WIDTH"]), int(geometry[b"HEIGHT"])

    def click(self, window, across, down):
        """At these fractions of the window."""
        width, height = self.size(window)
        self.do("mousemove", "--window", window, int(width * across), int(height * down), "click", 1)


@pytest.fixture
def display():
    command = ["Xvfb", "-displayfd", "1", "-screen", "0", "1280x900x24", "-noreset"]
    with subprocess.Popen(command, stdout=subprocess.PIPE) as xvfb:
        yield Display(int(xvfb.stdout.readline()))
        xvfb.terminate()


@contextmanager
def launch(display, server, folder):
    """The app in its window, with the files in `folder`/files."""
    log = folder / "window.txt"
    with log.open("wb") as errors:
        command = [DRIVER.with_name("vantor"), folder / "files"]
        launcher = subprocess.Popen(command, env=display.environment | server.environment, stderr=errors)
    try:
        yield launcher
    finally:
        launcher.kill()
        launcher.wait()
    assert not FAULT.search(log.read_text(errors="replace"))


def test_sign_in_turn_and_quit(app, server, display, tmp_path):
    places = {target: centre(app.nodes(target)[0]) for target in (ACCOUNT_BOX, PASSWORD_BOX, SIGN_IN_BUTTON)}
    with launch(display, server, tmp_path) as launcher:
        window = display.wait_for_window("^vantor$")
        assert display.size(window)[1] <= 900

        # The window shows before its first screen does, so the first attempts may fall on nothing.
        for _ in range(10):
            time.sleep(1)
            for target, text in (ACCOUNT_BOX, server.account), (PASSWORD_BOX, server.password), (SIGN_IN_BUTTON, ""):
                display.click(window, places[target][0] / WIDTH, 1 - places[target][1] / HEIGHT)
                time.sleep(0.5)
                if text:
                    display.do("key", "End", *["BackSpace"] * len(text), "type", text)
            if server.requests("login/"):
                break
        server.wait_for("get_shop_list/", timeout=30)

        display.do("key", "F2", "key", "Escape")
        dialog = display.wait_for_window("JavaBridge")
        width, height = display.size(window)
        assert width > height
        display.click(dialog, 0.75, 0.85)
        assert launcher.wait(timeout=30) == 0


def test_class_is_taught_in_the_turned_window_with_the_simulated_strap(coach, server, display):
    # The driver starts the class and finds the buttons; the window then takes the class over.
    start_with_strap(coach)
    places = {}
    for target in "start", "start", "close", "exit", "choice":
        places[target] = centre(coach.nodes(target)[-1])
        coach.tap(target)
    places["save"] = centre(coach.nodes("save")[-1])
    coach.quit()

    with launch(display, server, coach.folder):
        window = display.wait_for_window("^vantor$")

        def click(*targets):
            for x, y in map(places.get, targets):
                display.click(window, 1 - y / HEIGHT, 1 - x / WIDTH)
                time.sleep(1)

        display.do("mousemove", "--window", window, 10, 10)
        server.wait_for("upload_course_hr/", timeout=60)
        display.do("key", "F2", "sleep", 2)
        click("start")
        time.sleep(2)
        click("start", "close", "exit", "choice", "save")
        [finish] = server.wait_for("finish_course/", timeout=30)

    assert len(finish["completion_list"][0]["movement_list"]) == 3
    assert {phase for phase, _ in uploaded(server)} == {EXERCISE, REST}
