"""The one-screen enrolment form, the road from it to a member who can be booked, and the member's two settings."""

from datetime import date

import pytest
from calendars import ONE_TO_ONE, demo_day, pick_slot
from enrolment import NEW_PHONE, fill_profile, pick_body, pick_measure, sent
from members import open_member, take_photo
from pickers import pick, pick_date
from sales import confirm_sale, fill_sale, value_of

HOME, FORM, SALE, BODY, TARGET, PROFILE = 3, 138, 144, 159, 164, 166
PHONE_BOX, KNOWN_PHONE = "请输入手机号码", "13900000101"


def open_form(app):
    app.open_tab("学员")
    app.tap("RightButton")
    assert app.screens() == [HOME, FORM]


def verify(app, server, phone=NEW_PHONE):
    app.tap("code")
    app.fill("请输入验证码", server.sms_code(phone))
    app.tap("next")


def test_a_stranger_is_enrolled_sold_a_package_measured_and_given_a_target(coach, server):
    open_form(coach)
    coach.fill(PHONE_BOX, NEW_PHONE)
    assert not coach.nodes("next")
    verify(coach, server)
    fill_profile(coach, "安 琪")
    pick(coach, "获客渠道", "网络推广")
    coach.tap("next")
    profile = sent(server, "update_student/")
    student = {"student_id": profile["student_id"]}
    assert profile == student | {
        "nickname": "安琪", "sex": 2, "birthday": "1992-04-03", "source_id": 3, "register_time": str(date.today())
    }  # fmt: skip
    assert coach.screens() == [HOME, FORM, SALE]

    fill_sale(coach)
    confirm_sale(coach)
    assert coach.screens() == [HOME, BODY]

    pick_body(coach)
    coach.tap("更多身体数据")
    assert pick_measure(coach, "腰围", "75.5", lowest=30) == "70.0"
    coach.tap("save")
    coach.tap("添加照片")
    take_photo(coach, "photo1")
    coach.tap("save")
    assert list(server.requests("upload_student_body_photo/")[0].files) == ["front"]
    coach.tap("next")
    assert sent(server, "record_student_body/") == student | {"height": 170, "weight": "65.5", "bfr": "28.2", "waist": "75.5"}
    assert coach.screens() == [HOME, BODY, TARGET]

    ruler = coach.nodes("65.5")[-1]["y"] - 100
    coach.drag(200, ruler, 500, ruler, seconds=0.1)
    weight = value_of(coach, "目标体重")
    assert float(weight) < 65.5 and server.requests("get_target_score/")[-1]["target_weight"] == weight
    coach.tap("save")
    assert sent(server, "update_student_target/") == student | {"target_weight": weight, "target_bfr": "28.2"}
    assert coach.screens() == [HOME]

    texts = coach.texts()
    assert texts.index("A") < texts.index("安琪") < texts.index("B") < texts.index("白建国")
    open_member(coach, "安琪")
    assert "65.5" in coach.texts() and not coach.nodes("addUserInfo")

    coach.back()
    coach.open_tab("课程")
    pick_slot(coach, demo_day(server), 8, ONE_TO_ONE)
    coach.tap("安琪")
    coach.tap("save")
    assert [seat["student_id"] for seat in sent(server, "add_course/")["student_list"]] == [student["student_id"]]
    assert coach.screens() == [HOME]


def test_a_known_number_leaves_nothing_behind_for_the_next_person(coach, server):
    open_form(coach)
    coach.fill(PHONE_BOX, KNOWN_PHONE)
    assert {"李娜", "女", "自然到店", "用户已存在"} <= set(coach.texts()) and not coach.nodes("next")
    coach.messages()
    for row in ("性别", "生日", "获客渠道", "注册日期"):
        coach.tap(row)
    assert coach.messages() == []

    # A number that is returned twice must not keep the next one from its verification.
    coach.fill(KNOWN_PHONE, KNOWN_PHONE)
    coach.fill(KNOWN_PHONE, NEW_PHONE)
    assert "李娜" not in coach.texts()
    verify(coach, server)
    fill_profile(coach)
    coach.tap("next")
    saved = sent(server, "update_student/")
    assert (saved["nickname"], saved["sex"], saved["birthday"], saved["source_id"]) == ("安琪", 2, "1992-04-03", 1)


def test_a_person_known_from_another_shop_needs_only_channel_and_date(coach, server):
    open_form(coach)
    coach.fill(PHONE_BOX, "13900000091")
    verify(coach, server, "13900000091")
    pick_date(coach, "注册日期", "2024-02-01")
    coach.back()
    coach.tap("dialogRight")
    coach.tap("next")
    assert sent(server, "update_student/") == {"student_id": 91, "source_id": 1, "register_time": "2024-02-01"}


@pytest.mark.parametrize("failure", [{"code": 5, "msg": "稍后再试"}, {"drop": True}])
def test_the_profile_can_be_saved_without_the_channels(coach, server, failure):
    server.answer_all("get_source_list/", **failure)
    open_form(coach)
    coach.fill(PHONE_BOX, NEW_PHONE)
    verify(coach, server)
    fill_profile(coach)
    coach.tap("next")
    assert coach.screens()[-1] == SALE and "source_id" not in sent(server, "update_student/")


def test_each_mistake_is_shown_at_its_field(coach, server):
    open_form(coach)
    coach.fill(PHONE_BOX, "12345")
    assert "手机号格式错误" in coach.texts()
    coach.fill("12345", NEW_PHONE)
    coach.fill(NEW_PHONE, NEW_PHONE)
    assert len(coach.nodes("code")) == 1 and "手机号格式错误" not in coach.texts()

    for code, message in [(11002, "号码不可用"), (10003, "发送太频繁")]:
        server.answer_next("get_student_bind_code/", code=code, msg=message)
        coach.tap("code")
        assert message in coach.texts() and not coach.nodes("next")

    coach.tap("code")
    coach.fill("请输入验证码", "123")
    coach.tap("next")
    assert "验证码格式错误" in coach.texts() and not server.requests("bind_student/")
    coach.fill("123", server.sms_code())
    coach.tap("next")

    fill_profile(coach, "安")
    coach.tap("next")
    assert "名称应为2至10个字" in coach.texts() and not server.requests("update_student/")


def test_an_employee_joins_in_the_picked_role(coach, server):
    coach.open(FORM, "employee")
    pick(coach, "员工类型", "店长")
    coach.fill("请输入手机号", NEW_PHONE)
    verify(coach, server)
    assert sent(server, "bind_staff/")["staff_role"] == 2
    fill_profile(coach)
    coach.tap("next")
    assert sent(server, "update_staff/")["nickname"] == "安琪"
    assert coach.screens() == [HOME]


def test_a_channel_name_that_is_not_utf8_does_not_spoil_the_picker(coach, server):
    rows = '[{"source_id": 1, "source_name": "\udcff"}, {"source_id": 2, "source_name": "传单"}]'
    body = '{"code": 0, "msg": "", "data": {"rows": %s}}' % rows
    server.answer_next("get_source_list/", body=body.encode(errors="surrogateescape"))
    coach.open("SettingStudentChannelPop")
    pick(coach, "channel", "传单")
    coach.tap("RightButton")
    assert sent(server, "update_student/")["source_id"] == 2


def test_channel_and_register_date_are_changed_one_at_a_time(coach, server):
    open_member(coach, "李娜")
    coach.tap("李娜")
    coach.tap("channelbtn")
    coach.tap("RightButton")
    assert int(pick(coach, "channel", "传单活动")["defIdx"]) == 1
    coach.tap("RightButton")
    coach.tap("registbtn")
    pick_date(coach, "regist", "2023-11-05")
    coach.tap("RightButton")

    assert server.requests("update_student/") == [
        {"shop_id": 1, "student_id": 101, "source_id": 4},
        {"shop_id": 1, "student_id": 101, "register_time": "2023-11-05"},
    ]
    assert coach.screens()[-1] == PROFILE and {"传单活动", "2023-11-05"} <= set(coach.texts())
