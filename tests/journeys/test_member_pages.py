"""The pages about one member: overview, profile, body data and class history."""

import pytest
from members import open_member

BODY_DATA, MEASUREMENTS, CLASSES, PROFILE = 129, 130, 132, 166
INFO, BODY_LIST, CLASS_LIST = "get_student_info/", "get_student_body_list/", "get_student_course_list/"
BODY = {"weight": 65, "bfr": 21.25, "height": 170, "measure_date": "2024-05-07"}
TARGET = {"student_target_id": 3, "get_score": 40, "target_score": 900}
LIST_PICKER_ANSWER = 104


def announce_new_body_data(app):
    """As an editor does after saving: a picker's answer becomes the notification that it names."""
    app.java(LIST_PICKER_ANSWER, {"msgName": "UpdateBodyData", "select1": 0})


def test_overview_leads_to_the_profile_and_the_packages(coach, server):
    open_member(coach, "李娜")
    assert {"总完成 27 节", "58.0", "26.0", "165"} <= set(coach.texts())

    coach.tap("李娜")
    assert coach.screens()[-1] == PROFILE
    assert {"李娜", "女", "13900000101", "自然到店"} <= set(coach.texts())
    assert server.requests(INFO)[-1]["with_body"] == 0

    coach.back()
    coach.tap(coach.scroll_to("课程套餐"))
    assert server.requests("get_student_product_list/")[-1]["student_id"] == 101


@pytest.mark.parametrize("screen", ["StudentDetailInfoPop", "StudentInfoPop"])
@pytest.mark.parametrize(
    "record, complete",
    [
        ({"body": BODY, "target": TARGET}, True),
        ({"target": TARGET}, False),
        ({"body": BODY, "target": {"student_target_id": 0}}, False),
    ],
)
def test_overview_invites_to_enter_what_is_missing(coach, server, screen, record, complete):
    server.answer_next(INFO, data=record | {"product": {"expired_product": 2}, "statistic": {"total_exercise_time": 77}})
    server.answer_next(CLASS_LIST, data={"rows": [{"course_begin_time": "2018-03-05 09:30:00"}]})
    coach.open(screen)
    assert bool(coach.nodes("addUserInfo")) != complete
    if complete:
        assert {"65.0", "40/900", "上次更新时间：2024-05-07", "最近上课时间：2018-03-05"} <= set(coach.texts())
        assert "77" not in coach.texts()
        coach.scroll_to("有2套课程已过期")


@pytest.mark.parametrize("screen", ["StudentDetailInfoPop", "StudentInfoPop"])
def test_overview_is_whole_again_once_the_data_are_there(coach, server, screen):
    coach.open(screen, "no-data")
    announce_new_body_data(coach)
    assert len(coach.nodes("addUserInfo")) == 1

    server.answer_next(INFO, data={"body": BODY, "target": TARGET})
    announce_new_body_data(coach)
    assert not coach.nodes("addUserInfo") and {"65.0", "40/900"} <= set(coach.texts())


def test_a_new_measurement_reaches_the_overview_the_chart_and_the_history(coach, server):
    open_member(coach, "李娜")
    coach.tap("体况详情")
    server.call("record_student_body/", student_id=101, height=165, weight="57.3", bfr="25.0")
    announce_new_body_data(coach)
    assert coach.texts().count("57.3") == 2

    coach.tap("历史体况")
    assert {"9", "57.3"} <= set(coach.texts()) and "10" not in coach.texts()
    coach.back()
    coach.back()
    assert "57.3" in coach.texts()


def test_chart_switches_without_a_request_and_leads_to_the_history(coach, server):
    rows = [
        {"measure_date": "2024-05-07", "weight": 72.5, "bfr": 20},
        {"weight": 99},
        {"measure_date": "2024-04-07", "weight": 71, "bfr": 20},
        {"measure_date": "2024-03-07", "weight": 70, "bfr": 20},
    ]
    server.answer_next(BODY_LIST, data={"rows": rows})
    coach.open(BODY_DATA)
    (older,), (newer,) = coach.nodes("70.0"), coach.nodes("72.5")
    assert older["x"] < newer["x"] and older["y"] < newer["y"]
    assert [text for text in coach.texts() if text.startswith("2024")] == ["2024-03-07", "2024-05-07"]

    coach.tap("rate")
    first, last = coach.nodes("20.0")
    assert first["y"] == last["y"] and not coach.nodes("72.5")
    assert len(server.requests(BODY_LIST)) == 1

    coach.tap("历史体况")
    assert coach.screens()[-1] == MEASUREMENTS
    assert [text for text in coach.texts() if text[0].isdigit() and "-" not in text and text != "20.0"] == [
        *("3", "72.5"),
        *("2", "71.0"),
        *("1", "70.0"),
    ]


def test_a_failed_load_does_not_show_the_previous_members_measurements(coach, server):
    coach.open(BODY_DATA)
    coach.back()
    server.answer_next(BODY_LIST, code=5, msg="稍后再试")
    coach.open(BODY_DATA)
    coach.tap("历史体况")
    assert coach.texts() == ["历史数据"]


def test_class_history_pages_and_shows_a_repeated_class_once(coach, server):
    def page(*courses):
        rows = [{"course_id": number, "course_name": name, "course_status": 2} for number, name in courses]
        server.answer_next(CLASS_LIST, data={"rows": rows})

    page((1, "甲"), (2, "乙"))
    coach.open(CLASSES)
    page((2, "新乙"), (3, "丙"))
    coach.drag(375, 300, 375, 900, seconds=1)
    page()
    coach.drag(375, 300, 375, 900, seconds=1)
    assert [(request["student_id"], request["offset"]) for request in server.requests(CLASS_LIST)] == [(101, 0), (101, 2), (101, 4)]
    assert [text for text in coach.texts() if text[-1] in "甲乙丙"] == ["甲", "新乙", "丙"]
