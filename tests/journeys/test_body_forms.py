"""Measuring a member again, and changing the target."""

import pytest
from enrolment import is_in_place, pick_body, pick_body_fat, pick_measure, pick_weight, sent
from members import MEMBER_PAGE, open_member
from pickers import pick_columns

HOME, TRIAL_LIST, COACH_MEMBER_PAGE, BODY_DATA, NEW_WEIGHT, BODY, TARGET = 3, 124, 125, 129, 135, 159, 164
RECORD, SAVE_TARGET = "record_student_body/", "update_student_target/"


def test_a_new_measurement_reaches_the_chart_the_history_and_the_member_page(coach, server):
    open_member(coach, "李娜")
    coach.tap("体况详情")
    coach.tap("updateData")
    assert "添加照片" not in coach.texts()
    assert pick_weight(coach, "体重", "57.3") == "58.0"
    coach.tap("next")
    girths = {"waist": "70.0", "hip": "94.0", "chest": "86.0"}
    assert sent(server, RECORD) == {"student_id": 101, "height": 165, "weight": "57.3", "bfr": "26.0"} | girths
    assert coach.screens()[-1] == BODY_DATA and coach.texts().count("57.3") == 2

    coach.tap("历史体况")
    assert {"9", "57.3"} <= set(coach.texts()) and "10" not in coach.texts()
    coach.back()
    coach.back()
    assert "57.3" in coach.texts()


def test_girths_count_only_when_saved_and_a_refused_record_can_be_sent_again(coach, server):
    coach.open(BODY, "update")
    coach.tap("更多身体数据")
    assert pick_measure(coach, "臀围", "99.9", lowest=30) == "94.0"
    coach.back()
    coach.tap("dialogLeft")

    server.answer_next(RECORD, code=5, msg="稍后再试")
    coach.tap("next")
    assert coach.screens() == [HOME, BODY]
    coach.tap("next", settle=False)
    coach.tap("next")
    assert [request["hip"] for request in server.requests(RECORD)] == ["94.0", "94.0"]


def test_values_outside_the_pickers_are_neither_preselected_nor_taken(coach, server):
    server.answer_next("get_student_body_list/", data={"rows": [{"height": 170, "weight": 160.4, "bfr": 0}]})
    coach.open(BODY)
    for answer in ("121|0", "0|10", "-1|0", "3", "1|2|3"):
        params = pick_columns(coach, "体重", answer)
        assert (int(params["leftDefIndex"]), int(params["rightDefIndex"])) == (30, 0)
    assert {"160.4 kg", "请选择学员体脂率"} <= set(coach.texts())
    coach.tap("next")
    assert not server.requests(RECORD)


def test_the_guide_from_a_members_page_closes_that_page_too(coach, server):
    open_member(coach, "杨静")
    coach.tap("addUserInfo")
    pick_body(coach)
    coach.tap("next")
    coach.tap("save")
    assert sent(server, SAVE_TARGET) == {"student_id": 105, "target_weight": "65.5", "target_bfr": "28.2"}
    assert coach.screens() == [HOME]


def test_the_list_that_the_guide_uncovers_is_back_in_its_place(coach, server):
    server.answer_next("get_student_list/", data={"rows": [{"student_id": 105, "nickname": "杨静"}]})
    coach.open(TRIAL_LIST)
    coach.tap("杨静")
    coach.tap("addUserInfo")
    pick_body(coach)
    coach.tap("next")
    coach.tap("save")
    assert coach.screens() == [HOME, TRIAL_LIST] and is_in_place(coach)


def test_the_rulers_start_at_the_members_target(coach, server):
    open_member(coach, "李娜")
    coach.tap("change")
    assert coach.screens()[-1] == TARGET and {"53.0", "22.0", "训练PAT目标值"} <= set(coach.texts())
    coach.tap("save")
    assert sent(server, SAVE_TARGET) == {"student_id": 101, "target_weight": "53.0", "target_bfr": "22.0"}
    assert coach.screens() == [HOME, MEMBER_PAGE]


@pytest.mark.parametrize("members", ["ExperienceStudentListLayer", "StudentListLayer", "StudentLayer"])
def test_a_target_is_picked_from_the_coachs_member_page(coach, server, members):
    server.answer_next("get_student_list/", data={"rows": [{"student_id": 101, "nickname": "李娜"}]})
    coach.open(members)
    coach.tap("李娜")
    coach.tap("change")
    assert pick_weight(coach, "目标体重", "52.5") == "53.0"
    coach.tap("save")
    assert sent(server, SAVE_TARGET) == {"student_id": 101, "target_weight": "52.5", "target_bfr": "22.0"}
    assert coach.screens()[-1] == COACH_MEMBER_PAGE
    coach.tap("change")
    assert "52.5kg" in coach.texts()


def test_a_new_weight_needs_its_body_fat_and_keeps_the_height(coach, server):
    coach.open(NEW_WEIGHT)
    pick_weight(coach, "weight", "57.5")
    coach.tap("updateData")
    pick_body_fat(coach, "fat", "23.4")
    coach.tap("updateData")
    assert sent(server, RECORD) == {"student_id": 101, "height": 165, "weight": "57.5", "bfr": "23.4"}
    assert coach.screens() == [HOME]
