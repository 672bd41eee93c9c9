"""The whole app under abuse. `./test --long` runs these at length; a failure repeats with its seed.

VANTOR_SEEDS=FIRST-LAST runs every test below with those seeds instead, whether long or not.
"""

import os
import random
import time

import pytest

from live_class import LIVE, clock, start_with_strap
from random_user import RandomUser
from tools.drive.client import CommandRefused, DriverError, demos

LONG = bool(os.environ.get("VANTOR_LONG"))
LOGIN, HOME = 1, 3
# The requests by which the random user can remove what a demo shows.
REMOVALS = ["del_course/", "del_product/", "del_shop_manager/", "unbind_student/"]
# A class left running keeps the screens that start one from opening.
BLOCKERS = ["start_course/"]


def seeds(usual, long):
    if chosen := os.environ.get("VANTOR_SEEDS"):
        first, _, last = chosen.partition("-")
        return range(int(first), int(last or first) + 1)
    return range(long if LONG else usual)


# A screen without a number opens as a sheet. The main layers, 1 to 4, cannot be closed.
SCREENS = [demo for demo in demos() if not 1 <= demo["screen"] <= 4]
every_screen = pytest.mark.parametrize("demo", SCREENS, ids=lambda demo: f"{demo['name']}-{demo['variant']}")


@pytest.mark.parametrize("seed", seeds(4, 100))
def test_random_user(coach, server, seed):
    RandomUser(coach, server, seed).act(1000 if LONG else 300)


def took_away_what_demos_show(server):
    """Whether the random user removed what a demo shows, went on to another shop, where it is not, or left a class
    running, which a demo may not interrupt."""
    shops = {request.members["shop_id"] for request in server.requests() if "shop_id" in request.members}
    return len(shops) > 1 or any(server.requests(path) for path in REMOVALS + BLOCKERS)


def assert_nothing_escaped(app):
    """The hostile server's paths lead up to three folders above the writable one."""
    for folder in list(app.writable.parents)[:3]:
        assert not list(folder.glob("*escaped*"))
    # Beside the app's files, the driver's own: its log, its shot, and the boot clock that its next start goes on from.
    clock = f"{app.writable.name}.boot-clock"
    allowed = {"files", "stderr.txt", "shot.png", clock, clock + ".new"}
    assert {path.name for path in app.folder.iterdir()} <= allowed


@every_screen
def test_hostile_replies_to_a_screen(coach, server, demo):
    for seed in seeds(2, 12):
        try:
            coach.open(demo["name"], demo["variant"], settle=False)
        except CommandRefused:
            assert took_away_what_demos_show(server), " ".join(sorted({request.path for request in server.requests()}))
            break
        server.hostile(seed)
        coach.settle()
        coach.background()
        coach.foreground()
        coach.shot()
        RandomUser(coach, server, seed, roams=False).act(12)
        server.restore()
        reset(coach)
    assert_nothing_escaped(coach)


@pytest.mark.parametrize("view", ["workbench", "ClassesLayer", "ClassesDateGridLayer", "ClassesListLayer"])
def test_hostile_replies_to_a_view_that_loads_at_once(coach, server, view):
    for seed in seeds(2, 12):
        server.hostile(seed)
        coach.background()
        coach.foreground()
        if view != "workbench":
            coach.open(view)
        coach.shot()
        RandomUser(coach, server, seed, roams=False).act(12)
        server.restore()
        reset(coach)
    assert_nothing_escaped(coach)


@pytest.mark.parametrize("seed", seeds(3, 40))
def test_hostile_replies_from_the_start(coach, server, seed):
    server.hostile(seed, spare=["get_shop_list/"] if seed % 4 else [])
    coach.restart()
    RandomUser(coach, server, seed, roams=False).act(200)
    assert_nothing_escaped(coach)


def reset(app):
    """Back to the home screen, whatever has happened."""
    app.restart()
    if app.screens() == [LOGIN]:
        RandomUser(app, app.server, 0).sign_in()
    close_pops(app)


def close_pops(app):
    with pytest.raises(CommandRefused):
        for _ in range(20):
            app.close()


@every_screen
def test_a_closed_screen_leaves_nothing_behind(coach, demo):
    def open_and_close():
        coach.open(demo["name"], demo["variant"])
        close_pops(coach)
        return coach.census()

    # The first opening may make what stays by design, such as a reloaded tab.
    before = open_and_close()
    for _ in range(20 if LONG else 2):
        after = open_and_close()
    assert after == before


@pytest.mark.parametrize("seed", seeds(3, 100))
def test_a_kill_during_sign_in_leaves_the_old_state_or_the_new(coach, server, seed):
    coach.java(10004)
    coach.fill("6至16位字母和数字", server.password)
    coach.tap("login", settle=False)
    time.sleep(random.Random(seed).uniform(0, 0.05))
    coach.kill()
    server.forget_requests()
    coach.restart()
    assert coach.screens() == [HOME] or server.account in coach.texts()
    # A torn session would be signed in without its token, and ask with none.
    assert all(request.token_ok for request in server.requests() if not request.path.startswith(("pictures/", "second/")))


@pytest.mark.parametrize("seed", seeds(2, 20))
def test_a_kill_during_a_class_leaves_the_old_clock_or_the_new(coach, seed):
    moments = random.Random(seed)
    start_with_strap(coach)
    for _ in range(3):
        ticks, began = clock(coach), time.monotonic()
        coach.kill_after(moments.uniform(0.05, 0.5))
        with pytest.raises((DriverError, BrokenPipeError)):
            while True:
                coach.wait(10)
                ticks += 10
        coach.kill()
        coach.start()
        assert coach.screens() == [HOME, LIVE]
        # Beyond the ticks that were seen: those of the last wait, the time away, and the screen's slide.
        assert -1 <= clock(coach) - ticks <= 10 + (time.monotonic() - began) + 2
