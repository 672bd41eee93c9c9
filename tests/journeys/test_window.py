"""The launcher in a real window, used with mouse and keyboard under Xvfb."""

import shutil
import subprocess
import time
from contextlib import contextmanager

import pytest
from account import SHOP_FIELDS
from calendars import ONE_TO_ONE, UNPLANNED, cell, day_caption, demo_day, pick_slot
from live_class import EXERCISE, REST, STRAP, FromJava, report_strap, uploaded
from pickers import pick_date, pick_region
from PIL import Image
from window import PATIENCE, Display, Mouse

from tools.devserver.control import DevServer
from tools.drive.client import ACCOUNT_BOX, DRIVER, FAULT, HEIGHT, PASSWORD_BOX, SIGN_IN_BUTTON, WIDTH, App, centre


# The desktop's dialogs, in the app's points. A picker has a title bar, wheels of five rows and a row of buttons;
# the region picker has a row under its wheels for typing. The quit dialog has its buttons at the bottom.
BAR, ROW, BUTTONS, TYPING = 96, 112, 137, 112
QUIT_BUTTON = 0.73, 0.75


def in_picker(across, row, typing=False):
    """At this fraction across, on a wheel row counted down from the middle one, or on the buttons' row ("buttons")."""
    height = BAR + 5 * ROW + typing * TYPING + BUTTONS
    down = height - BUTTONS / 2 if row == "buttons" else BAR + (2.5 + row) * ROW
    return across, down / height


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
        display.click(dialog, *QUIT_BUTTON)
        assert launcher.wait(timeout=30) == 0


@pytest.fixture
def rehearsal(saved_session, studio, tmp_path):
    """A driver with a studio of its own, in the same state as the window's."""
    with DevServer(shutil.copytree(studio, tmp_path / "rehearsal-server")) as server:
        app = App(tmp_path / "rehearsal", server)
        shutil.copytree(saved_session, app.writable, dirs_exist_ok=True)
        with app:
            yield app


@pytest.fixture
def mouse(rehearsal, saved_session, server, display, tmp_path):
    shutil.copytree(saved_session, tmp_path / "files")
    with launch(display, server, tmp_path):
        yield Mouse(display, display.wait_for_window("^vantor$"), rehearsal)


def open_morning(mouse):
    mouse.click("课程")
    mouse.see(day_caption(demo_day(mouse.rehearsal.server)))
    mouse.scroll_to_top()
    mouse.see("7:00")


def test_class_is_taught_from_the_workbench_to_its_report(mouse, rehearsal, server):
    mouse.click("李娜", "蓝牙状态")
    rehearsal.java(FromJava.DEVICE_LIST, {"rows": [STRAP]})
    rehearsal.wait(1.5)
    mouse.click(STRAP["name"], settle=False)
    report_strap(rehearsal)
    mouse.see("已连接设备ID：1001")
    mouse.click("开始上课")

    mouse.turn()
    server.wait_for("upload_course_hr/", timeout=PATIENCE)
    mouse.click("start")
    time.sleep(3)  # for the strap to send some rates of the rest
    mouse.click("start", "close", "exit", "choice", "确认结课")
    [finish] = server.wait_for("finish_course/", timeout=PATIENCE)
    assert len(finish["completion_list"][0]["movement_list"]) == 3
    assert {phase for phase, _ in uploaded(server)} == {EXERCISE, REST}

    mouse.turn()
    mouse.see("工作台")
    open_morning(mouse)
    block = cell(rehearsal, demo_day(server), 9)
    mouse.press(*block)
    rehearsal.tap(*block)
    mouse.see("陈志远")
    assert [request["course_id"] for request in server.requests("get_course_report/")] == [finish["course_id"]]


def test_class_is_booked_through_the_picker(mouse, rehearsal, server, display):
    day = demo_day(server)
    mouse.see("李娜")
    open_morning(mouse)
    mouse.press(*cell(rehearsal, day, 8))

    # The rows under the proposed 8:00 and, once that is 8:30, under 9:30; then the button for one to one.
    picker = display.wait_for_window("JavaBridge")
    # A sheet across the bottom of the app's screen, as on a phone.
    x, y, width, height = display.frame(picker)
    left, top, window_width, window_height = display.frame(mouse.window)
    for seen, app in (x, left), (width, window_width), (y + height, top + window_height):
        assert abs(seen - app) <= 2
    for across, down in in_picker(0.25, 1), in_picker(0.75, 1), in_picker(0.5, "buttons"):
        time.sleep(1)
        display.click(picker, across, down)
    pick_slot(rehearsal, day, 8, ONE_TO_ONE, "5|2")

    mouse.click("李娜", "save")
    [sent] = server.wait_for("add_course/", timeout=PATIENCE)
    assert (sent["begin_time"], sent["end_time"]) == (f"{day} 08:30:00", f"{day} 10:00:00")
    mouse.see(UNPLANNED)


def use_dialog(mouse, opener, *points):
    """Clicks the opener in the window alone, and then these fractions of the dialog that it brings."""
    mouse.press(*centre(mouse.see(opener)))
    dialog = mouse.display.wait_for_window("JavaBridge")
    for across, down in points:
        time.sleep(1)
        mouse.display.click(dialog, across, down)


def test_avatar_and_birthday_are_chosen_in_the_desktop_dialogs(mouse, rehearsal, server, display, tmp_path):
    Image.new("RGB", (900, 900), "red").save(tmp_path / "me.png")
    birthday = server.call("get_user_info/")["birthday"]
    mouse.click("我的", "userData")
    use_dialog(mouse, "头像", (0.6, 0.66))
    display.do("sleep", 1, "type", f"{tmp_path}/me.png\n")
    server.wait_for("upload_avatar/", timeout=PATIENCE)

    # Two rows above the chosen year.
    mouse.click("生日")
    use_dialog(mouse, birthday, in_picker(0.17, -2), in_picker(0.75, "buttons"))
    pick_date(rehearsal, "birth", birthday)
    mouse.click("完成")
    [sent] = server.wait_for("update_user/", timeout=PATIENCE)
    assert int(sent["birthday"][:4]) == int(birthday[:4]) - 2


def test_shop_is_added_with_the_region_picker(mouse, rehearsal, server, display):
    mouse.click("我的", "我的店铺", "add_shop")
    # The fourth province: two rows below the first, and one more.
    points = in_picker(0.17, 2, typing=True), in_picker(0.17, 1, typing=True), in_picker(0.75, "buttons", typing=True)
    use_dialog(mouse, "选择场馆所在地区", *points)
    pick_region(rehearsal, "重庆市-重庆市-渝中区")
    mouse.see("重庆市-重庆市-渝中区")
    for field in SHOP_FIELDS:
        mouse.press(*centre(mouse.see(field)))
        display.do("sleep", 1, "type", "88\n")
    mouse.press(*centre(mouse.see("保存")))
    [sent] = server.wait_for("add_shop/", timeout=PATIENCE)
    assert (sent["province"], sent["district"], sent["shop_name"]) == ("重庆市", "渝中区", "88")
