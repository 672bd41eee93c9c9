"""`./run` as a newcomer meets it: started as the README says, in a real window, signed in with what it prints."""

import os
import re
import signal
import subprocess
import time
from contextlib import contextmanager
from dataclasses import dataclass
from pathlib import Path

from datetime import timedelta

import pytest
from calendars import UNPLANNED, demo_day
from enrolment import NEW_PHONE
from window import PATIENCE, Mouse
from window_steps import book_free_hour, open_morning, start_class

from tools.drive.client import ACCOUNT_BOX, FAULT, PASSWORD_BOX, SIGN_IN_BUTTON, centre

ROOT = Path(__file__).resolve().parents[2]
# `./run` builds what is missing first, which on a new machine takes minutes.
BUILDING = 30 * 60
DEBUG_LINE = re.compile(r"D/[^:\n]+: ")
# Printed by the HTTP client when it is made, without an end of line.
CLIENT_LINE = "In the constructor of ZRHttpClient!"


@dataclass
class Run:
    process: subprocess.Popen
    log: Path
    account: str
    password: str
    server: int
    window: int

    def printed(self):
        return self.log.read_text(errors="replace")


@contextmanager
def run_as_the_readme_says(display, folder, settings=None):
    """`./run` with none of our settings but these, in a session of its own, without a terminal."""
    environment = {key: value for key, value in display.environment.items() if not key.startswith("VANTOR_")}
    environment |= (settings or {}) | {"XDG_STATE_HOME": str(folder / "state")}
    log = folder / "run.txt"
    with log.open("wb") as output:
        process = subprocess.Popen(
            [ROOT / "run"],
            cwd=folder,
            env=environment,
            stdin=subprocess.DEVNULL,
            stdout=output,
            stderr=output,
            start_new_session=True,
        )
    try:
        account, password = _wait_for(lambda: _demo_account(log.read_text(errors="replace")), BUILDING, process)
        window = display.wait_for_window("^vantor$")
        servers = [child for child in _children(process.pid) if b"tools.devserver" in _command_line(child)]
        assert servers, "the server that ./run started is gone when the app starts"
        yield Run(process, log, account, password, servers[0], window)
    finally:
        # The app and the server that it started, whatever the journey left of them.
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()
    assert not FAULT.search(log.read_text(errors="replace"))


def sign_in(run, display, app):
    """By mouse and keys, with the driver `app` at the sign-in screen showing where the boxes are."""
    mouse = Mouse(display, run.window, app)
    for box, text in (ACCOUNT_BOX, run.account), (PASSWORD_BOX, run.password):
        mouse.press(*centre(mouse.see(box)))
        display.do("sleep", 0.5, "type", text)
    app.fill(ACCOUNT_BOX, app.server.account)
    app.fill(PASSWORD_BOX, app.server.password)
    mouse.click(SIGN_IN_BUTTON)
    mouse.see("工作台")
    return mouse


def quit_by_the_back_key(run, display):
    display.restore(run.window)
    display.do("key", "Escape")
    dialog = display.wait_for_window("JavaBridge")
    display.restore(dialog)
    display.do("key", "Return")


def close_by_the_window_manager(run, display):
    display.restore(run.window)
    display.do("key", "alt+F4")


def kill(run, _display):
    run.process.kill()


@pytest.mark.parametrize(
    "ending, status", [(quit_by_the_back_key, 0), (close_by_the_window_manager, 0), (kill, -signal.SIGKILL)]
)
def test_printed_account_signs_in_and_the_server_ends_with_the_app(ending, status, app, display, tmp_path):
    with run_as_the_readme_says(display, tmp_path) as run:
        assert f"Demo account: {run.account}" in run.printed()
        sign_in(run, display, app)
        assert _alive(run.server)

        ending(run, display)
        assert run.process.wait(timeout=PATIENCE) == status
        assert _wait_for(lambda: not _alive(run.server), 10), "the server outlives the app"


def test_the_five_minute_tour(app, display, tmp_path):
    """The README's tour, step by step, in the window that `./run` opens."""
    with run_as_the_readme_says(display, tmp_path) as run:
        # 1. The printed account signs in, and the workbench lists today's classes.
        mouse = sign_in(run, display, app)
        mouse.see("李娜")

        # 2. 李娜's target, measurements, photos and packages; the plus on the tab enrols, with the code of an SMS.
        mouse.click("学员")
        mouse.touch("L")
        mouse.click("李娜")
        mouse.see("训练目标")
        for row, title in ("体况详情", "身体数据"), ("身体相册", "学员相册"):
            mouse.click(row)
            mouse.see(title)
            mouse.back()
        mouse.scroll_to("课程套餐")
        mouse.click("课程套餐")
        mouse.see("全部课程套餐")
        mouse.back()
        mouse.back()
        mouse.click("RightButton")
        mouse.fill("请输入手机号码", NEW_PHONE)
        mouse.click("code")
        code = _wait_for(lambda: re.findall(f"^SMS to {NEW_PHONE}: (\\d+)$", run.printed(), re.M), PATIENCE)
        assert code, "./run prints no SMS code"
        mouse.press(*centre(mouse.see("请输入验证码")))
        display.do("type", code[-1])
        display.do("key", "Return")
        app.fill("请输入验证码", app.server.sms_code(NEW_PHONE))
        mouse.click("next")
        mouse.see("请输入姓名")
        mouse.back()

        # 3. A free hour on another day of this week, for 李娜, with movements in its plan.
        day = demo_day(app.server)
        day += timedelta(1 if day.weekday() < 6 else -1)
        open_morning(mouse)
        book_free_hour(mouse, day, 8)
        mouse.click("李娜", "添加动作")
        for movement in "箭步蹲", "俯卧撑":
            mouse.touch(movement)
        mouse.click("确认(2)", "保存")
        mouse.see(UNPLANNED)

        # 4. 李娜's class at 09:00 with a simulated strap, turned.
        mouse.click("工作台")
        start_class(mouse)
        mouse.turn()

        # 5. The round button switches between exercise and rest; the menu ends the class.
        time.sleep(3)
        mouse.click("start")
        time.sleep(3)
        mouse.click("start", "close", "exit", "choice", "确认结课")

        # 6. Upright again, the finished class opens its report.
        mouse.turn()
        mouse.see("工作台")
        # A finished class sorts by the time at which it began, so later in the day it lies below the fold. Slow
        # drags to the end of the list leave the window and the rehearsal at one place, where drags between may not.
        if not mouse.in_view("李娜"):
            mouse.scroll_to_bottom()
        mouse.click("李娜")
        mouse.see("陈志远")
        mouse.back()
        quit_by_the_back_key(run, display)
        assert run.process.wait(timeout=PATIENCE) == 0


@pytest.mark.parametrize("settings, debug", [({}, False), ({"VANTOR_LOG": "debug"}, True)])
def test_a_class_fills_the_terminal_with_debug_lines_only_when_asked(settings, debug, app, display, tmp_path):
    """A newcomer reads the account and the SMS codes there, and the live class logs a line a second."""
    with run_as_the_readme_says(display, tmp_path, settings) as run:
        start_class(sign_in(run, display, app))
        if debug:
            # A line for each second of the class, however slowly the machine runs it.
            _wait_for(lambda: len(re.findall("getSystemTimeStamp:", run.printed())) >= 60, 10 * 60)
        else:
            time.sleep(60)
        printed = run.printed()
    assert CLIENT_LINE in printed, "the HTTP client's line stays in a buffer"
    assert bool(DEBUG_LINE.search(printed)) == debug, printed[-2000:]
    if debug:
        assert len(re.findall("getSystemTimeStamp:", printed)) >= 60


def _demo_account(printed):
    found = re.search(r"^Demo account: (\S+)\nPassword: (\S+)$", printed, re.M)
    return found and found.groups()


def _children(pid):
    tasks = Path(f"/proc/{pid}/task")
    return [int(child) for task in tasks.iterdir() for child in (task / "children").read_text().split()]


def _command_line(pid):
    return Path(f"/proc/{pid}/cmdline").read_bytes()


def _alive(pid):
    """A process that has ended but is not yet reaped by its new parent counts as ended."""
    try:
        state = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
    except FileNotFoundError:
        return False
    return state not in ("Z", "X")


def _wait_for(found, seconds, process=None):
    deadline = time.monotonic() + seconds
    while not (value := found()):
        assert process is None or process.poll() is None, "./run ended before the app started"
        if time.monotonic() > deadline:
            return value
        time.sleep(0.2)
    return value
