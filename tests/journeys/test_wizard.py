"""The enrolment wizard, for members and for staff."""

from enrolment import NEW_PHONE, fill_profile, is_in_place, pick_body, pick_body_fat, pick_measure, pick_weight, sent
from members import take_photo
from pickers import BIRTH_PICKER, open_picker, pick, pick_columns

HOME, TRIAL_LIST, PHONE, PROFILE, PACKAGES, BODY, TARGET, PHOTOS = 3, 124, 137, 139, 140, 141, 143, 161
MEMBER_BOX, KNOWN_PHONE = "请输入学员手机号", "13900000105"


def bind(app, server, box, phone=NEW_PHONE):
    app.fill(box, phone)
    app.tap("获取验证码")
    app.fill("6位验证码", server.sms_code(phone))
    app.tap("next")
    assert app.screens()[-1] == PROFILE


def start(app):
    app.open(TRIAL_LIST)
    app.tap("RightButton")


def compose(app, lessons):
    app.tap("create")
    pick_columns(app, "课程名称/课时数", f"0|{lessons - 1}")
    app.tap("save")


def test_the_whole_wizard_ends_at_the_list_that_it_started_from(coach, server):
    start(coach)
    bind(coach, server, MEMBER_BOX)
    coach.tap("next")
    assert "名称应为2至10个字" in coach.texts()
    fill_profile(coach, gender="gender", birthday="birth")
    coach.tap("next")
    student = {"student_id": sent(server, "update_student/")["student_id"]}

    coach.tap("next")
    assert coach.screens()[-1] == PACKAGES
    compose(coach, 10)
    compose(coach, 20)
    coach.tap("私教减脂课(课程数：20)")
    assert "私教减脂课(20节)" in coach.texts()
    coach.back()
    coach.tap("next")

    coach.tap("next")
    assert "请输入身高" in coach.texts()
    pick_body(coach, "height", "weight", "fat")
    pick_measure(coach, "tung", "95.0", lowest=50)
    coach.tap("next")
    assert sent(server, "record_student_body/") == student | {"height": 170, "weight": "65.5", "bfr": "28.2", "hip": "95.0"}

    take_photo(coach, "photo2")
    coach.tap("save")
    assert coach.screens()[-2:] == [PHOTOS, TARGET] and "设定目标" in coach.texts()
    pick_weight(coach, "weight", "60.5")
    assert not server.requests("get_target_score/")
    pick_body_fat(coach, "fat", "22.0")
    assert "学员目标总分" in coach.texts()
    coach.tap("save")

    assert sent(server, "update_student_target/") == student | {"target_weight": "60.5", "target_bfr": "22.0"}
    assert coach.screens() == [HOME, TRIAL_LIST] and is_in_place(coach)
    assert "安琪" in coach.texts()


def test_a_known_member_needs_no_code_and_the_last_steps_can_be_skipped(coach, server):
    start(coach)
    coach.fill(MEMBER_BOX, KNOWN_PHONE)
    coach.back()
    coach.tap("next")
    assert coach.screens()[-2:] == [PHONE, PROFILE] and "杨静" in coach.texts()
    coach.tap("next")
    assert set(sent(server, "update_student/")) == {"student_id", "source_id", "register_time"}
    compose(coach, 1)
    coach.tap("next")

    pick(coach, "height", "170 cm")
    coach.tap("RightButton")
    assert "确定跳过编辑吗？" in coach.texts()
    coach.tap("dialogLeft")
    coach.tap("RightButton")
    coach.tap("RightButton")
    assert coach.screens() == [HOME] and not server.requests("record_student_body/")


def test_a_target_weight_is_not_taken_for_the_measured_one(coach, server):
    coach.open(BODY)
    pick_body(coach, "height", "weight", "fat")
    coach.tap("next")
    coach.tap("RightButton")
    pick_weight(coach, "weight", "50.0")
    coach.back()
    coach.tap("dialogLeft")
    coach.back()
    coach.tap("next")
    assert [request["weight"] for request in server.requests("record_student_body/")] == ["65.5", "65.5"]


def test_a_shop_without_products_ends_the_wizard_early(coach, server):
    server.answer_all("get_product_list/", data={"rows": []})
    start(coach)
    coach.fill(MEMBER_BOX, KNOWN_PHONE)
    coach.tap("next")
    assert "店铺暂无课程" in coach.texts() and not coach.nodes("create")
    coach.tap("RightButton")
    assert coach.screens() == [HOME, TRIAL_LIST] and is_in_place(coach)


def test_placeholders_are_never_taken_for_values(coach, server):
    server.answer_next("get_source_list/", code=5, msg="稍后再试")
    server.answer_next("get_student_info/", data={"student_id": 101, "register_time": ""})
    coach.open(PROFILE)
    fill_profile(coach, gender="gender", birthday="birth")
    coach.tap("next")
    assert set(sent(server, "update_student/")) == {"student_id", "nickname", "sex", "birthday"}
    coach.back()
    assert open_picker(coach, "regist", BIRTH_PICKER)["time"] == ""


def test_a_coach_becomes_the_manager_of_another_shop(coach, server):
    coach.open(PHONE, "manager")
    coach.fill("请输入店长手机号", "13800000005")
    assert "赵雅婷" in coach.texts()
    coach.tap("next")
    assert server.requests("add_shop_manager/") == [{"shop_id": 2, "staff_id": 5}]
    assert coach.screens() == [HOME] and not server.requests("update_staff/")


def test_a_coach_whose_profile_must_be_completed_still_becomes_a_manager(coach, server):
    server.answer_all("get_staff_info/", data={"staff_id": 5})
    server.answer_next("add_shop_manager/", code=5, msg="稍后再试")
    coach.open(PHONE, "manager")
    coach.fill("请输入店长手机号", "13800000005")
    fill_profile(coach, gender="gender", birthday="birth")
    coach.tap("next")
    assert coach.screens()[-1] == PROFILE
    coach.tap("next")
    assert server.requests("add_shop_manager/") == [{"shop_id": 2, "staff_id": 5}] * 2
    assert coach.screens() == [HOME]


def test_a_stranger_becomes_a_manager_of_that_shop_and_not_of_the_current_one(coach, server):
    coach.open(PHONE, "manager")
    bind(coach, server, "请输入店长手机号")
    (request,) = server.requests("bind_staff/")
    assert (request["shop_id"], request["staff_role"]) == (2, 2)
    fill_profile(coach, gender="gender", birthday="birth")
    coach.tap("next")
    assert coach.screens() == [HOME] and sent(server, "update_staff/")["nickname"] == "安琪"


def test_an_employee_with_a_whole_profile_is_only_bound(coach, server):
    coach.open(PHONE, "employee")
    bind(coach, server, "请输入员工手机号", "13800000007")
    assert sent(server, "bind_staff/")["staff_role"] == 1
    coach.tap("next")
    assert coach.screens() == [HOME] and not server.requests("update_staff/")
