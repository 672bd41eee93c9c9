"""A kill at each fsync and rename of a day's work: what the app keeps on its disk stays whole.

The test builds kill themselves at their Nth durable write when VANTOR_CRASH_AT=N; with 0 they count them.
"""

import re
import shutil
import subprocess
import xml.etree.ElementTree as ElementTree

import pytest
from account import HOME, LOGIN, open_mine
from live_class import LIVE, beat, end_training, report_strap, start_with_strap
from sales import confirm_sale, fill_sale
from stored_values import FILES, read_store

from tools.devserver.control import DevServer
from tools.drive.client import App, DriverError

SALE = 144
SHOPS = {1: "青禾健身徐汇店", 2: "青禾健身西湖店"}
LEFTOVER = re.compile(r".\.(new|part)\.[a-z0-9]{8}$")
# Two batches and five rates besides before the kill, and a batch after it: each rate of its own, to be told apart.
RATES, LATER = list(range(60, 85)), list(range(90, 100))
# The kills are shared out among this many tests of a few restarts each, so that the workers can take them side by
# side; one that is given several of them in a row is kept the shorter for it.
PARTS = 16


def day_of_work(app):
    app.sign_in()
    open_mine(app, "我的店铺")
    app.tap(SHOPS[2])
    app.tap(SHOPS[1])
    app.back()
    app.open(SALE)
    fill_sale(app)
    confirm_sale(app)
    app.back()
    app.open_tab("工作台")
    start_with_strap(app)
    beat(app, RATES)


def settings(app):
    """The settings file as a dictionary; an assertion fails when it is not a whole document."""
    key = app.server.environment["VANTOR_SETTINGS_KEY"][:16].encode().hex()
    enciphered = (app.writable / "VantorDefault.crypto").read_bytes()
    whole = len(enciphered) // 16 * 16
    plain = subprocess.run(
        ["openssl", "enc", "-d", "-aes-128-ecb", "-nopad", "-K", key],
        input=enciphered[:whole],
        capture_output=True,
        check=True,
    ).stdout + enciphered[whole:]
    assert plain.endswith(b">\n\0")
    root = ElementTree.fromstring(plain[:-1].decode())
    return {element.tag: element.text or "" for element in root}


def uploads(server):
    return [[int(rate) for rate in batch["hr_data"].split("_")] for batch in server.requests("upload_course_hr/")]


def finish_class(app):
    """Ends the class that the restart brought back, after a batch more."""
    report_strap(app)
    beat(app, LATER)
    end_training(app)
    app.tap("确认结课")


def assert_every_rate_reached_the_server_once(before, after, restored, crash_at):
    """The rates of both runs are those taken, in order, but for the last moments before the kill.

    Only one batch may come twice: the last of the first run, when the kill came between the server's confirmation and
    the file that records it. The request carries nothing by which the server could know it again.
    """
    if before and after and after[0] == before[-1]:
        after = after[1:]
    rates = [rate for batch in before + after for rate in batch]
    taken = [rate for rate in rates if rate in RATES]
    assert taken == RATES[: len(taken)], crash_at
    assert rates == taken + (LATER if restored else []), crash_at


def run(app, crash_at):
    """The day's work, with the crash hook set; gives the durable writes that the hook counted."""
    app.environment = {"VANTOR_CRASH_AT": str(crash_at)}
    before = len(app.log())
    try:
        app.start()
        day_of_work(app)
        app.quit()
    except (DriverError, BrokenPipeError):
        app.kill()
    return app.log()[before:].count("durable step ")


@pytest.fixture(scope="module")
def durable_writes(studios, tmp_path_factory):
    folder = tmp_path_factory.mktemp("count")
    with DevServer(shutil.copytree(studios(), folder / "server")) as server:
        return run(App(folder / "app", server), 0)


def test_the_crash_hook_counts_the_durable_writes(durable_writes):
    # Without the hook the test below would check nothing. Sign-in, two shop choices, a sale and ten heart rates write
    # the settings, the store and pictures.
    assert durable_writes > 20


@pytest.mark.parametrize("part", range(PARTS))
def test_a_kill_at_any_durable_write_leaves_whole_files_and_a_valid_session(studios, tmp_path, durable_writes, part):
    for crash_at in range(1 + part, durable_writes + 1, PARTS):
        folder = tmp_path / str(crash_at)
        with DevServer(shutil.copytree(studios(), folder / "server")) as server:
            app = App(folder / "app", server)
            run(app, crash_at)

            if (app.writable / "VantorDefault.crypto").exists():
                stored = settings(app)
                if int(stored.get("shopid", 0)):
                    assert stored.get("shopname") == SHOPS[int(stored["shopid"])], crash_at
            for name in FILES:
                if (app.writable / name).exists():
                    read_store(app.writable / name)

            app.environment = {}
            before = uploads(server)
            server.forget_requests()
            app.start()
            assert app.screens() in ([LOGIN], [HOME], [HOME, LIVE]), crash_at
            requests = [request for request in server.requests() if not request.path.startswith(("pictures/", "second/"))]
            assert all(request.token_ok for request in requests), crash_at
            assert not [path.name for path in app.writable.iterdir() if LEFTOVER.search(path.name)], crash_at
            restored = app.screens() == [HOME, LIVE]
            if restored:
                finish_class(app)
            app.settle()
            assert_every_rate_reached_the_server_once(before, uploads(server), restored, crash_at)
            app.quit()
        shutil.rmtree(folder)
