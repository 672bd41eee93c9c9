"""Booking a class from the calendar, through the pickers and the editor and back."""

from calendars import GROUP, ONE_TO_ONE, PREPARED, UNPLANNED, block_at, cell, counts, demo_day, pick_slot
from pickers import CANCELLED, COLUMN_PICKER, DATE_ANSWER, open_picker, pick_columns
from tools.drive.client import centre

HOME, TIME_SHEET, CLASS_EDITOR, EDITOR, ONE_STUDENT, PRODUCTS, STUDENTS = 3, 102, 149, 150, 155, 157, 158
CLASS_TIME_PICKER = 102


def seats(request):
    return [(seat["student_id"], seat["student_product_id"]) for seat in request["student_list"]]


def test_one_to_one_class_from_a_free_cell(coach, server):
    day = demo_day(server)
    coach.open_tab("课程")
    finished, booked = counts(coach)
    pick_slot(coach, day, 8, ONE_TO_ONE)
    assert coach.screens() == [HOME, ONE_STUDENT] and "徐明" not in coach.texts()

    coach.tap("张伟")
    coach.tap("RightButton")
    assert "私教塑形课" not in coach.texts() and len(server.requests("get_student_product_list/")) == 1
    coach.tap("张伟")
    coach.tap("私教塑形课")
    assert coach.screens() == [HOME, EDITOR] and {"张伟", "私教塑形课"} <= set(coach.texts())

    for target in "添加动作", "坐姿腿举", "确认(1)":
        coach.tap(target)
    coach.tap(min(coach.nodes("add"), key=lambda node: (-node["y"], node["x"])))
    coach.tap("save")

    [sent] = server.requests("add_course/")
    assert (sent["begin_time"], sent["end_time"]) == (f"{day} 08:00:00", f"{day} 09:00:00")
    assert seats(sent) == [(102, 3)] and [int(row["value"]) for row in sent["movement_list"]] == [16]
    assert coach.screens() == [HOME] and block_at(coach, day, 8) == PREPARED
    assert counts(coach) == (finished, booked + 1)


def test_group_class_with_a_custom_movement(coach, server):
    day = demo_day(server)
    coach.open_tab("课程")
    pick_slot(coach, day, 20, GROUP, "29|2")
    coach.tap("燃脂小团课")
    coach.tap("王芳")
    coach.back()
    coach.tap("搏击小团课")
    coach.tap("confirm")
    assert coach.screens() == [HOME, PRODUCTS, STUDENTS], "the choice for another product is dropped"
    for target in "张伟", "刘洋", "张伟", "张伟", "确认(2)":
        coach.tap(target)
    assert coach.screens() == [HOME, EDITOR]

    for target in "添加动作", "核心", "添加核心自定义动作":
        coach.tap(target)
    coach.fill("请输入动作名称", "臀桥")
    pick_columns(coach, "默认单组", "29|2")
    pick_columns(coach, "默认重量", "25|1")
    for target in "save", "臀桥", "确认(1)", "save":
        coach.tap(target)

    [sent] = server.requests("add_course/")
    assert (sent["begin_time"], sent["end_time"]) == (f"{day} 20:30:00", f"{day} 22:00:00")
    assert seats(sent) == [(104, 20), (102, 19)] and len(sent["movement_list"]) == 1
    assert [block_at(coach, day, hour) for hour in (20, 21)] == [None, PREPARED]


def test_class_is_moved_and_deleted(coach, server):
    day = demo_day(server)
    coach.open_tab("课程")
    finished, booked = counts(coach)
    coach.tap(*cell(coach, day, 19))
    coach.tap("时间")
    params = open_picker(coach, "begin", CLASS_TIME_PICKER)
    coach.java(DATE_ANSWER, {"msgName": params["msgName"], "date": f"{day} 21:00"})
    coach.tap("save")
    coach.tap("save")
    assert [block_at(coach, day, hour) for hour in (19, 21)] == [None, UNPLANNED]

    coach.tap(*cell(coach, day, 21))
    coach.tap("deleteClass")
    coach.tap("dialogLeft")
    assert server.requests("del_course/") == [{"shop_id": 1, "course_id": 6}]
    assert block_at(coach, day, 21) is None and counts(coach) == (finished, booked - 1)


def test_picker_answers_that_book_nothing_leave_the_calendar_usable(coach, server):
    day = demo_day(server)
    coach.open_tab("课程")
    coach.tap(*cell(coach, day, 10))
    coach.java(CANCELLED, "UpdateClassItemTime")
    for answer in "34|0", "33|1", "-1|0", "4":
        pick_slot(coach, day, 10, ONE_TO_ONE, answer)
        assert coach.screens() == [HOME]
    pick_slot(coach, day, 10, ONE_TO_ONE, "33|0")
    coach.tap("李娜")
    assert any(text.endswith("22:30-23:00") for text in coach.texts())


def test_no_booking_before_the_week_has_loaded(coach, server):
    server.answer_next("get_course_list/", times=3, status=500)
    coach.open_tab("课程")
    coach.tap(400, 700)
    assert not coach.messages(COLUMN_PICKER)


def test_member_without_a_target_is_not_booked_and_all_coaches_can_be_listed(coach, server):
    coach.open(ONE_STUDENT)
    coach.tap("RightButton")
    assert [request.get("coach_id", 0) for request in server.requests("get_student_product_list/")] == [1, 0]
    before = coach.nodes()
    coach.tap("黄志强")
    assert coach.screens() == [HOME, ONE_STUDENT] and coach.nodes() != before


def test_class_editor_takes_the_chosen_students(coach, server):
    coach.open(CLASS_EDITOR, "empty")
    for target in "select", "燃脂小团课", "王芳", "确认(1)":
        coach.tap(target)
    assert coach.screens() == [HOME, CLASS_EDITOR] and coach.nodes("LeftButton")[-1]["x"] >= 0
    assert any("王芳" in text for text in coach.texts())


def test_one_members_package_leads_straight_to_the_class_editor(coach, server):
    coach.open(PRODUCTS, "member")
    assert server.requests("get_student_product_list/")[0]["student_id"] == 102
    coach.tap("搏击小团课")
    assert coach.screens() == [HOME, CLASS_EDITOR] and any("张伟" in text for text in coach.texts())


def test_end_wheel_stays_after_the_begin_and_the_buttons_lead_on(coach):
    def chosen():
        middle = centre(coach.nodes("-")[-1])[1]
        return [node["text"] for node in coach.nodes() if node["name"].endswith("_value") and abs(centre(node)[1] - middle) < 5]

    coach.open(TIME_SHEET)
    assert chosen() == ["6:00", "6:30"]
    for _ in range(4):
        coach.drag(200, 200, 200, 1200, seconds=2)
    assert chosen() == ["22:30", "23:00"]
    coach.drag(550, 480, 550, 200, seconds=2)
    assert chosen() == ["22:30", "23:00"]

    for button, screens in ("one", [HOME, ONE_STUDENT]), ("group", [HOME, PRODUCTS]):
        coach.tap("确认时间")
        coach.tap(button)
        assert coach.screens() == screens
        coach.back()
        coach.open(TIME_SHEET)
    coach.tap(375, 900)
    assert coach.screens() == [HOME]
