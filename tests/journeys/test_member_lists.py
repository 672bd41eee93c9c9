"""The student tab and the other lists of members."""

import os
import shutil
from datetime import date, timedelta

import pytest

from tools.devserver.control import DevServer
from tools.drive.client import App

HOME, STUDENT_LIST, COACH_MEMBER_PAGE, MEMBER_PAGE = 3, 123, 125, 126
LIST = "get_student_list/"
# Its member list comes in one reply, of 14 MB at 50,000.
LARGE_STUDIO = 50_000 if os.environ.get("VANTOR_LONG") else 10_000


def member(number, name, **more):
    return {"student_id": number, "nickname": name} | more


def leave_and_return(app):
    app.background()
    app.foreground()


def statuses(server):
    return [request["student_status"] for request in server.requests(LIST)]


def test_tab_groups_members_by_letter_and_the_index_scrolls(coach, server):
    coach.open_tab("学员")
    assert "白建国" in coach.texts() and "李娜" not in coach.texts()

    strip = coach.nodes("a2z_left")
    coach.tap(next(node for node in strip if node["text"] == "L"))
    heading = next(node for node in coach.nodes() if node["name"] == "L")
    assert heading["y"] + heading["height"] == pytest.approx(coach.nodes("购课学员")[0]["y"], abs=2)

    # A reload keeps the place.
    leave_and_return(coach)
    assert statuses(server) == [4, 4] and heading in coach.nodes()

    below, above = sorted((node for node in strip if not node["text"]), key=lambda node: node["y"])
    coach.tap(below)
    assert "张伟" in coach.texts()
    coach.tap(above)
    coach.tap("白建国")
    assert coach.screens() == [HOME, MEMBER_PAGE]
    assert server.requests("get_student_info/")[0]["student_id"] == 115


def test_trial_tab_loads_on_a_tap_and_on_a_pull(coach, server):
    coach.open_tab("学员")
    coach.tap("购课学员")
    coach.tap("体验课学员")
    assert "胡雪" in coach.texts() and not any("节课" in text for text in coach.texts())
    assert coach.nodes("a2z_right") and not coach.nodes("a2z_left")

    server.answer_next(LIST, data={"rows": [member(7, "安然")]})
    coach.drag(375, 1000, 375, 400, seconds=1)
    assert statuses(server) == [4, 3, 3]
    assert "安然" in coach.texts() and "胡雪" not in coach.texts()

    server.answer_next(LIST, code=5, msg="稍后再试")
    leave_and_return(coach)
    assert "安然" in coach.texts()


def test_rows_tell_of_the_last_class_and_the_lessons_left(coach, server):
    def day(offset):
        return f"{date.today() + timedelta(offset)} 09:00:00"

    rows = [
        member(1, "阿一", last_finished_course_time=day(-3), total_course=10, finished_course=4),
        member(2, "白二", last_finished_course_time=day(0), total_course=1, finished_course=4),
        member(3, "陈三", last_finished_course_time=day(2), total_course=9),
        member(4, "丁四"),
        {"nickname": "无号"},
    ]
    server.answer_next(LIST, data={"rows": rows})
    coach.open_tab("学员")
    texts = coach.texts()
    assert [text for text in texts if text.endswith(("天", "天前", "天后", "暂未"))] == ["3天前", "今天", "2天后", "暂未"]
    assert [text for text in texts if "节课" in text] == ["还有6节课"] + ["还有0节课"] * 3
    assert "无号" not in texts


def test_a_long_list_is_built_in_linear_time(coach, server):
    def seconds_for(count):
        server.answer_next(LIST, data={"rows": [member(n + 1, "白陈李王张"[n % 5] + str(n)) for n in range(count)]})
        started = coach.processor_seconds()
        leave_and_return(coach)
        return coach.processor_seconds() - started

    coach.open_tab("学员")
    few, many = seconds_for(500), seconds_for(4000)
    assert many < 8 * few * 3


def test_as_a_pop_it_covers_the_opener_and_closes_on_back(coach):
    coach.open(STUDENT_LIST)
    assert "白建国" in coach.texts()
    assert not coach.nodes("MiddleButton")
    coach.tap("LeftButton")
    assert coach.screens() == [HOME]


@pytest.mark.parametrize(
    "screen, status, name", [("ExperienceStudentListLayer", 3, "高翔"), ("StudentListLayer", 1, "白建国"), ("StudentLayer", 0, "白建国")]
)
def test_other_lists_lead_to_the_coachs_member_page(coach, server, screen, status, name):
    coach.open(screen)
    assert statuses(server) == [status]
    coach.tap(name)
    assert COACH_MEMBER_PAGE in coach.screens()
    assert name in coach.texts() and "学员目标" in coach.texts()


def test_status_tabs_split_off_trials_and_show_a_repeated_member_once(coach, server):
    coach.open("StudentListLayer")
    rows = [
        member(1, "阿一", student_products=1, last_finished_product_time="2024-05-07"),
        member(2, "白二", student_products=0, account="old"),
        member(2, "白二", student_products=0, account="new"),
        member(3, "陈三"),
        member(4, "丁四", student_products=0),
    ]
    server.answer_next(LIST, data={"rows": rows})
    coach.tap("未购课学员")
    wanted = ["白二", "new", "丁四", "体验课用户", "阿一", "2024-05-07体验"]
    assert [text for text in coach.texts() if text in wanted + ["old", "陈三"]] == wanted

    coach.tap("已结课学员")
    assert statuses(server) == [1, 3, 2] and "徐明" in coach.texts()


def test_shared_list_merges_replies(coach, server):
    server.answer_next(LIST, data={"rows": [member(1, "阿一", account="111"), member(2, "白二")]})
    coach.open("StudentLayer")
    coach.close()
    server.answer_next(LIST, data={"rows": [member(1, "张一")]})
    coach.open("StudentLayer")
    assert [text for text in coach.texts() if text in ("阿一", "白二", "张一", "111")] == ["白二", "张一", "111"]


@pytest.fixture(scope="module")
def large_studio(tmp_path_factory):
    folder = tmp_path_factory.mktemp("large-studio")
    with DevServer(folder, members=LARGE_STUDIO):
        pass
    return folder


def test_a_large_studio_loads_jumps_opens_and_refreshes(large_studio, tmp_path):
    with DevServer(shutil.copytree(large_studio, tmp_path / "server")) as server, App(tmp_path / "app", server) as app:
        app.sign_in()
        app.open_tab("学员")
        assert app.nodes("class_item"), app.texts()

        app.drag(375, 1000, 375, 400, seconds=1)
        assert statuses(server) == [4, 4] and app.nodes("class_item")

        letters = [node for node in app.nodes("a2z_left") if node["text"]]
        app.tap(letters[-1])
        heading = next(node for node in app.nodes() if node["name"] == letters[-1]["text"])
        assert heading["y"] + heading["height"] == pytest.approx(app.nodes("购课学员")[0]["y"], abs=2)

        below_heading = [node for node in app.nodes("class_item") if node["y"] < heading["y"]]
        app.tap(max(below_heading, key=lambda node: node["y"]))
        assert app.screens() == [HOME, MEMBER_PAGE]
        assert server.requests("get_student_info/")[0]["student_id"] > 0
