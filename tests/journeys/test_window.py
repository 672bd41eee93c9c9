"""The launcher in a real window, used with mouse and keyboard under Xvfb."""

import os
import re
import shutil
import stat
import subprocess
import time
from contextlib import contextmanager

import pytest
from account import SHOP_FIELDS
from calendars import UNPLANNED, cell, demo_day
from live_class import EXERCISE, REST, clock, uploaded
from pickers import COLUMN_PICKER, LIST_PICKER, pick_date, pick_region
from PIL import Image, ImageDraw
from window import ALIKE, PATIENCE, WHOLE_SCREEN, Mouse, comes_true, detail, distance, dropping, vacant
from window_steps import QUIT_BUTTON, book_free_hour, in_picker, open_morning, start_class

from tools.drive.client import ACCOUNT_BOX, DRIVER, FAULT, FULL_LOG, HEIGHT, PASSWORD_BOX, SIGN_IN_BUTTON, WIDTH, centre


# Long enough that a clock that stops while the window is minimised shows other digits than one that goes on.
MINIMISED = 20
# What a window may lag behind its clock on a busy machine: well below the time that it is minimised.
LAG = 6
COUNTDOWN = 7
# Distance between pictures of a clock's quarter: the same digits in the window and from the driver are closer.
DIGITS_ALIKE = 24
# The app's own colour over what lies behind a dialog, and its opacity.
DIM, DIM_OPACITY = (44, 51, 69), 100 / 255


@contextmanager
def launch(display, server, folder, settings=None):
    """The app in its window, with the files in `folder`/files."""
    log = folder / "window.txt"
    with log.open("wb") as errors:
        command = [DRIVER.with_name("vantor"), folder / "files"]
        environment = display.environment | server.environment | FULL_LOG | (settings or {})
        launcher = subprocess.Popen(command, env=environment, stderr=errors)
    try:
        yield launcher
    finally:
        launcher.kill()
        launcher.wait()
    assert not FAULT.search(log.read_text(errors="replace"))


# A start without its window is rare, so a run of `./test` tries a few dozen, `./test --long` 300, and VANTOR_STARTS
# as many as it says.
STARTS = int(os.environ.get("VANTOR_STARTS", 300 if os.environ.get("VANTOR_LONG") else 30))
NO_DISPLAY = "There is no display to open a window on. Set DISPLAY, or install xvfb for a virtual one."


@contextmanager
def busy_cores():
    """A busy process for each core, as a machine that builds beside the app."""
    spinners = [subprocess.Popen(["/usr/bin/python3", "-c", "while True: pass"]) for _ in range(os.cpu_count())]
    try:
        yield
    finally:
        for spinner in spinners:
            spinner.kill()
            spinner.wait()


def test_every_start_opens_its_window(server, display, tmp_path):
    # As a user's desktop leaves it: SDL chooses its driver itself.
    display.environment = {name: value for name, value in display.environment.items() if name != "SDL_VIDEODRIVER"}
    with busy_cores():
        starts_open_their_windows(server, display, tmp_path)


def test_without_a_display_our_own_line_comes_first(server, tmp_path):
    unset = ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR")
    environment = {name: value for name, value in os.environ.items() if name not in unset} | server.environment
    launcher = subprocess.run(
        [DRIVER.with_name("vantor"), tmp_path / "files"], env=environment, stderr=subprocess.PIPE, timeout=PATIENCE
    )
    assert launcher.returncode != 0
    lines = launcher.stderr.decode(errors="replace").splitlines()
    assert lines and lines[0] == NO_DISPLAY, lines


def test_a_start_opens_its_window_though_the_display_drops_its_first_connection(server, display, tmp_path):
    with dropping(display, connections=1) as gate, launch(gate, server, tmp_path) as launcher:
        assert comes_true(lambda: launcher.poll() is not None or _windows(display), PATIENCE)
        assert launcher.poll() is None, (tmp_path / "window.txt").read_text()


@pytest.mark.parametrize("gate", [lambda _: vacant(), dropping], ids=["nothing listens", "every connection is dropped"])
def test_a_display_that_takes_no_window_is_named_in_the_failure(gate, server, display, tmp_path):
    with gate(display) as named:
        environment = {name: value for name, value in named.environment.items() if name != "WAYLAND_DISPLAY"}
        launcher = subprocess.run(
            [DRIVER.with_name("vantor"), tmp_path / "files"],
            env=environment | server.environment,
            stderr=subprocess.PIPE,
            timeout=PATIENCE,
        )
    assert launcher.returncode != 0
    said = launcher.stderr.decode(errors="replace")
    assert NO_DISPLAY not in said
    assert f"No window can open on the display that DISPLAY=:{named.number} names" in said
    assert "SDL says: x11 not available" in said


def _windows(display):
    try:
        return display.do("search", "--onlyvisible", "--class", "^vantor$").split()
    except subprocess.CalledProcessError:
        return []


def starts_open_their_windows(server, display, tmp_path):
    for start in range(STARTS):
        with launch(display, server, tmp_path) as launcher:

            def shown():
                assert launcher.poll() is None, f"start {start + 1} of {STARTS} ended: {(tmp_path / 'window.txt').read_text()}"
                return _windows(display)

            assert comes_true(shown, PATIENCE), f"start {start + 1} of {STARTS} shows no window"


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
        server.wait_for("get_shop_list/", timeout=PATIENCE)

        display.do("key", "F2", "key", "Escape")
        dialog = display.wait_for_window("JavaBridge")
        width, height = display.size(window)
        assert width > height
        display.click(dialog, *QUIT_BUTTON)
        assert launcher.wait(timeout=PATIENCE) == 0


@pytest.fixture
def mouse(rehearsal, saved_session, server, display, tmp_path):
    shutil.copytree(saved_session, tmp_path / "files")
    with launch(display, server, tmp_path):
        yield Mouse(display, display.wait_for_window("^vantor$"), rehearsal)


def test_class_is_taught_from_the_workbench_to_its_report(mouse, rehearsal, server):
    start_class(mouse)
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

    def lies_across_the_bottom(picker):
        """As a phone's sheet does, of the app's screen."""
        x, y, width, height = display.frame(picker)
        left, top, window_width, window_height = display.frame(mouse.window)
        for seen, app in (x, left), (width, window_width), (y + height, top + window_height):
            assert abs(seen - app) <= 2

    # The rows under the proposed 8:00 and, once that is 8:30, under 9:30.
    rows = [in_picker(0.25, 1), in_picker(0.75, 1)]
    book_free_hour(mouse, day, 8, rows, answer="5|2", check=lies_across_the_bottom)

    mouse.click("李娜", "save")
    [sent] = server.wait_for("add_course/", timeout=PATIENCE)
    assert (sent["begin_time"], sent["end_time"]) == (f"{day} 08:30:00", f"{day} 10:00:00")
    mouse.see(UNPLANNED)


def test_quit_dialog_and_pickers_dim_the_whole_screen_behind_them(mouse, rehearsal, server, display, tmp_path):
    mouse.see("李娜")
    display.do("key", "Escape")
    shows_dimmed(mouse, display.wait_for_window("JavaBridge"), tmp_path / "quit.png")
    display.do("key", "Escape")
    mouse.see(WHOLE_SCREEN)

    open_morning(mouse)
    mouse.press(*cell(rehearsal, demo_day(server), 8))
    shows_dimmed(mouse, display.wait_for_window("JavaBridge"), tmp_path / "picker.png")
    display.do("key", "Escape")
    mouse.see(WHOLE_SCREEN)


def open_member_page(mouse):
    """李娜's."""
    mouse.click("学员")
    mouse.touch("L")
    mouse.click("李娜")


def no_dialog_comes(display, seconds=3):
    """Whether no dialog of the Java part shows within the seconds."""
    return not comes_true(lambda: _dialogs(display), seconds)


def _dialogs(display):
    try:
        return [int(window) for window in display.do("search", "--onlyvisible", "--class", "JavaBridge").split()]
    except subprocess.CalledProcessError:
        return []


def back_key_in_the_app(mouse):
    """Escape in the app's own window, as the launcher gets it, not in the dialog."""
    mouse.display.do("windowfocus", "--sync", mouse.window, "key", "Escape")


@pytest.mark.parametrize("screen", ["tab", "pushed"])
def test_the_back_key_closes_only_the_open_picker(screen, mouse, rehearsal, server, display, tmp_path):
    if screen == "tab":
        open_morning(mouse)
        opener = cell(rehearsal, demo_day(server), 8)
    else:
        open_member_page(mouse)
        mouse.click("体况详情", "updateData")
        mouse.see("录入身体数据")
        opener = centre(mouse.see("体重"))
    mouse.press(*opener)
    display.wait_for_window("JavaBridge")
    shows_dimmed(mouse, display.wait_for_window("JavaBridge"), tmp_path / f"picker-{screen}.png")
    back_key_in_the_app(mouse)
    assert comes_true(lambda: not _dialogs(display), PATIENCE), "the back key leaves the picker open"
    assert no_dialog_comes(display), "the back key reaches the app behind the picker"

    # The picker answered as its cancel button does, and the app goes on where it was.
    rehearsal.messages()
    rehearsal.tap(*opener, settle=False)
    (asked,) = [message for message in rehearsal.messages() if message["id"] in (LIST_PICKER, COLUMN_PICKER)]
    rehearsal.java(6, asked["params"]["msgName"] if screen == "tab" else "")
    mouse.see(WHOLE_SCREEN)
    display.picture(mouse.window).save(tmp_path / f"after-the-back-key-{screen}.png")
    mouse.press(*opener)
    display.wait_for_window("JavaBridge")


@pytest.mark.parametrize("display", ["managed", "bare"], indirect=True)
@pytest.mark.parametrize("dialog", ["time picker", "quit dialog"])
def test_the_app_under_a_dialog_takes_no_turn_and_no_click(dialog, display, mouse, rehearsal, server, tmp_path):
    if dialog == "time picker":
        open_morning(mouse)
        opener = cell(rehearsal, demo_day(server), 8)
        mouse.press(*opener)
    else:
        mouse.see("李娜")
        back_key_in_the_app(mouse)
    shown = display.wait_for_window("JavaBridge")
    shows_dimmed(mouse, shown, tmp_path / "dimmed.png")
    looks = display.picture(shown).resize((16, 16))

    if display.managed():
        # The window manager's title bar: the app gets the focus, and the mouse nothing.
        x, y, width, _ = display.frame(mouse.window)
        display.do("mousemove", x + width // 2, y - 8, "click", 1)
    else:
        # Where nothing keeps the dialog on top, the app's window can come above it. A click on it falls on a tab, and
        # brings the dialog back over the dimmed app.
        display.do("windowraise", mouse.window)
        mouse.press(*centre(rehearsal.nodes("我的")[0]))
        brought_back = comes_true(lambda: distance(looks, display.picture(shown).resize((16, 16))) < ALIKE, PATIENCE)
        assert brought_back, "the dialog stays behind the app"
        shows_dimmed(mouse, shown, tmp_path / "brought-back.png")
    display.do("windowfocus", "--sync", mouse.window, "key", "F2")
    back_key_in_the_app(mouse)
    assert comes_true(lambda: not _dialogs(display), PATIENCE), "the back key leaves the dialog open"

    if dialog == "time picker":
        rehearsal.messages()
        rehearsal.tap(*opener, settle=False)
        (asked,) = [message for message in rehearsal.messages() if message["id"] == COLUMN_PICKER]
        rehearsal.java(6, asked["params"]["msgName"])
    # The same screen, upright.
    mouse.see(WHOLE_SCREEN)
    width, height = display.size(mouse.window)
    assert width < height, "the app turned under the dialog"


def test_the_dim_covers_the_margins_of_a_widened_window(mouse, display, tmp_path):
    mouse.see("李娜")
    _, _, width, height = display.frame(mouse.window)
    display.do("windowsize", "--sync", mouse.window, width + 300, height)

    def margin_shows(colour):
        margin = display.picture(mouse.window).convert("RGB").crop((0, 0, 100, height)).resize((4, 16))
        return distance(margin, Image.new("RGB", margin.size, colour)) < ALIKE

    black = (0, 0, 0)
    assert comes_true(lambda: margin_shows(black), PATIENCE), "the widened window has no margin"
    back_key_in_the_app(mouse)
    display.wait_for_window("JavaBridge")
    dimmed = comes_true(lambda: margin_shows(tuple(round(level * DIM_OPACITY) for level in DIM)), PATIENCE)
    display.picture(mouse.window).save(tmp_path / "widened.png")
    assert dimmed, f"the margin beside the screen is not dimmed: {tmp_path / 'widened.png'}"


def shows_dimmed(mouse, dialog, picture):
    """Whether the window, beside the dialog, shows the rehearsal's screen under the dimming colour. Keeps what it
    saw as `picture`."""
    display = mouse.display
    screen = Image.open(mouse.rehearsal.shot()).convert("RGB").resize((WIDTH, HEIGHT))
    dimmed = Image.blend(screen, Image.new("RGB", screen.size, DIM), DIM_OPACITY)
    x, y, width, height = display.frame(dialog)
    left, top, window_width, window_height = display.frame(mouse.window)
    scale = WIDTH / window_width, HEIGHT / window_height
    beside = [(x - left) * scale[0], (y - top) * scale[1], (x - left + width) * scale[0], (y - top + height) * scale[1]]

    def without_dialog(seen):
        seen = seen.convert("RGB").resize((WIDTH, HEIGHT))
        ImageDraw.Draw(seen).rectangle(beside, fill="black")
        return seen.resize((15, 27), Image.BILINEAR)

    expected, undimmed = without_dialog(dimmed), without_dialog(screen)

    def dimmed_behind():
        seen = without_dialog(display.picture(mouse.window))
        return distance(seen, expected) < ALIKE < distance(seen, undimmed)

    shown = comes_true(dimmed_behind, PATIENCE)
    display.picture(mouse.window).save(picture)
    assert shown, f"the screen behind the dialog is not dimmed: {picture}"


def use_dialog(mouse, opener, *points):
    """Clicks the opener in the window alone, and then these fractions of the dialog that it brings."""
    mouse.press(*centre(mouse.see(opener)))
    dialog = mouse.display.wait_for_window("JavaBridge")
    for across, down in points:
        time.sleep(1)
        mouse.display.click(dialog, across, down)


def test_a_body_photo_is_chosen_among_the_sample_photos_while_the_app_waits(rehearsal, saved_session, server, display, tmp_path):
    # A home without a pictures folder, as on a new machine.
    (tmp_path / "home").mkdir()
    shutil.copytree(saved_session, tmp_path / "files")
    with launch(display, server, tmp_path, {"HOME": str(tmp_path / "home"), "XDG_CONFIG_HOME": ""}):
        mouse = Mouse(display, display.wait_for_window("^vantor$"), rehearsal)
        open_member_page(mouse)
        mouse.click("身体相册")
        mouse.click(rehearsal.nodes("p002.jpg")[0])
        mouse.press(*centre(mouse.see("photo2")))
        chooser = display.wait_for_window("JavaBridge")
        shows_dimmed(mouse, chooser, tmp_path / "chooser.png")

        # Behind the chooser the back button does nothing, and the chooser stays on top of its dimmer.
        before = display.picture(chooser).resize((16, 16))
        mouse.press(*centre(rehearsal.nodes("LeftButton")[0]))
        time.sleep(1)
        assert chooser in _dialogs(display)
        assert distance(before, display.picture(chooser).resize((16, 16))) < ALIKE, "the chooser went behind its dimmer"
        display.do("windowactivate", "--sync", chooser, "sleep", 1, "type", "side.png\n")
        assert comes_true(lambda: not _dialogs(display), PATIENCE), "the chooser stays open"

        taken = tmp_path / "files" / "photo_2.jpg"
        assert comes_true(taken.exists, PATIENCE)
        assert stat.S_IMODE(taken.stat().st_mode) == 0o600, "the photo is readable by others"
        rehearsal.messages()
        rehearsal.tap("photo2")
        rehearsal.java(10012, str(taken), code=2)
        mouse.see("photo2")
        mouse.click("save")
        [upload] = server.wait_for("upload_student_body_photo/", timeout=PATIENCE)
        assert list(upload.files) == ["side"]


def test_a_ruler_released_at_rest_is_scored_with_the_values_that_are_saved(mouse, rehearsal, server, display, tmp_path):
    open_member_page(mouse)
    mouse.click("change")
    ruler = mouse.see("目标体重")
    [first] = server.wait_for("get_target_score/", timeout=PATIENCE)

    # In the window alone, for the rehearsal's drag would glide on.
    y = ruler["y"] - 200
    display.point(mouse.window, *mouse._fractions(500, y))
    display.do("mousedown", 1)
    for x in range(480, 199, -40):
        display.point(mouse.window, *mouse._fractions(x, y))
        time.sleep(0.1)
    display.do("sleep", 0.8, "mouseup", 1)
    scored = server.wait_for("get_target_score/", count=2, timeout=PATIENCE)[-1]
    assert float(scored["target_weight"]) > float(first["target_weight"])
    time.sleep(1)
    display.picture(mouse.window).save(tmp_path / "ruler.png")

    mouse.press(*centre(rehearsal.nodes("save")[0]))
    [saved] = server.wait_for("update_student_target/", timeout=PATIENCE)
    assert (saved["target_weight"], saved["target_bfr"]) == (scored["target_weight"], scored["target_bfr"])
    assert len(server.requests("get_target_score/")) == 2


def test_avatar_and_birthday_are_chosen_in_the_desktop_dialogs(mouse, rehearsal, server, display, tmp_path):
    Image.new("RGB", (900, 900), "red").save(tmp_path / "me.png")
    birthday = server.call("get_user_info/")["birthday"]
    mouse.click("我的", "userData")
    use_dialog(mouse, "头像")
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


def test_class_clock_goes_on_while_the_window_is_minimised(mouse, rehearsal, display):
    start_class(mouse)
    rehearsal.wait(COUNTDOWN)
    # The rehearsal's clock is simulated, so the window's is read by comparing it with the rehearsal's.
    shown = clock(rehearsal)
    assert shows_clock(mouse, [clock_picture(rehearsal)], PATIENCE), "the class does not start"
    began = time.monotonic()
    stopped = clock_picture(rehearsal)

    display.minimise(mouse.window)
    # Pictures of the seconds that the window's clock comes to after it is restored, however long they take to make:
    # while they are made, the window stays minimised.
    ahead = MINIMISED
    while True:
        made = time.monotonic()
        rehearsal.wait(shown + ahead - clock(rehearsal))
        going_on = [clock_picture(rehearsal)]
        for _ in range(6):
            rehearsal.wait(1)
            going_on.append(clock_picture(rehearsal))
        if time.monotonic() - began < ahead - 1:
            break
        ahead = time.monotonic() - began + 2 * (time.monotonic() - made)
    time.sleep(max(0, began + MINIMISED - time.monotonic()))
    display.restore(mouse.window)

    # A clock that stood while minimised would come to them seconds later than its last one.
    late = began + ahead + len(going_on) + LAG - time.monotonic()
    assert shows_clock(mouse, going_on, late), "the clock stood while the window was minimised"
    assert not shows_clock(mouse, [stopped], 0)


def clock_node(app):
    [node] = [node for node in app.nodes() if re.fullmatch(r"\d\d:\d\d:\d\d", node["text"])]
    return node


def clock_picture(app):
    node = clock_node(app)
    # Fine enough along the clock, which the live screen shows turned, to tell its digits apart.
    size = (96, 12) if node["width"] > node["height"] else (12, 96)
    return detail(Image.open(app.shot()), node, size)


def shows_clock(mouse, pictures, seconds):
    """Whether the window's clock comes to look like one of these pictures of a clock within the seconds. Quarter by
    quarter, for a digit that differs counts for little against the whole clock."""
    node = clock_node(mouse.rehearsal)
    size = pictures[0].size
    along = 0 if node["width"] > node["height"] else 1
    parts = [[0, 0, *size] for _ in range(4)]
    for index, part in enumerate(parts):
        part[along], part[along + 2] = size[along] * index // 4, size[along] * (index + 1) // 4

    def alike():
        seen = mouse.look_at(node, size)
        return any(
            max(distance(seen.crop(part), picture.crop(part)) for part in parts) < DIGITS_ALIKE for picture in pictures
        )

    return comes_true(alike, seconds)
