"""The driver's own commands, on the sign-in and home screens."""

import pytest
from PIL import Image

from tools.devserver.control import DevServer
from tools.drive.client import ACCOUNT_BOX, App, DriverError, demos

LOGIN, HOME = 1, 3


def test_bad_commands_are_refused_and_the_app_goes_on(app):
    bad = [["fly"], ["tap"], ["tap", "nowhere"], ["tap", 1, "x"], ["wait", -1], ["date", "soon"], ["date", 1.5], ["type", "a"], ["open", 999], ["close"]]
    for words in bad + [["shot", "/no/such/folder/a.png"]]:
        with pytest.raises(DriverError, match=f"^{words[0]}"):
            app.command(*words)
    assert app.screens() == [LOGIN]


def test_typed_text_arrives_unchanged(app):
    text = "张 'a' \"b\" \\"
    app.fill(ACCOUNT_BOX, text)
    assert text in app.texts()


def test_java_records_each_message_once(app):
    assert app.messages(4) == [{"id": 4, "code": 0, "params": {}}]
    app.back()
    assert [message["id"] for message in app.messages()] == [8]


def test_shot_has_the_size_of_the_screen(server, tmp_path):
    with App(tmp_path / "app", server, height=1624) as app:
        picture = Image.open(app.shot())
    assert picture.size == (750, 1624)
    assert len(picture.getcolors(1 << 24)) > 10


def test_signed_in_start_survives_a_kill(coach):
    coach.kill()
    coach.restart()
    assert coach.screens() == [HOME]


def test_malformed_setting_stops_the_launch(server, tmp_path, monkeypatch):
    monkeypatch.setattr(server.deployment, "salt", "short")
    with pytest.raises(DriverError, match="VANTOR_SIGN_SALT"):
        App(tmp_path / "app", server).start()


@pytest.mark.parametrize("demo", demos(), ids=lambda demo: f"{demo['name']}-{demo['variant']}")
def test_every_demo_opens(coach, demo):
    coach.show(demo)
    assert coach.texts()


def test_a_frozen_clock_fixes_the_day_of_the_studio_and_of_the_app(tmp_path):
    moment = "2031-07-09 08:30:00"
    with DevServer(tmp_path / "server", frozen=moment) as server, App(tmp_path / "app", server, clock=moment) as app:
        app.sign_in()
        assert {"今日课程(7月9日)", "09:00"} <= set(app.texts())
        assert server.call("get_open_gate_code/")["code"] == "0001" + "1".zfill(20)
