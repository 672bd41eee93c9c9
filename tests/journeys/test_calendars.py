"""The workbench, the two week calendars and the lists of courses."""

import re

from calendars import (
    FINISHED, PREPARED, UNPLANNED, block_at, book, cell, counts, day_caption, demo_day, turn,
)
from live_class import open_today, start_with_strap
from pickers import COLUMN_PICKER
from tools.drive.client import HEIGHT, centre

HOME, HOUR, MEMBER, START_GROUP, START, CLASS_EDITOR, EDITOR, PRODUCTS, REPORT = 3, 122, 125, 146, 147, 149, 150, 157, 181


def row(course_id, begin, end, status=1, **more):
    times = {"course_bespeak_begin_time": f"{begin}:00", "course_bespeak_end_time": f"{end}:00"}
    students = [{"student_id": 101, "student_nickname": f"学员{course_id}"}]
    return {"course_id": course_id, "course_status": status, "course_student_list": students} | times | more


def answer_leap_week(server, rows, **when):
    week = {"time_begin": "2024-02-26", "time_end": "2024-03-03", "time_today": "2024-02-29 10:30:00"}
    server.answer_next("get_course_list/", code=0, data=week | {"rows": rows}, **when)


def test_workbench_opens_what_each_class_needs_next(coach, server):
    day = demo_day(server)
    assert {f"今日课程({day.month}月{day.day}日)", "6"} <= set(coach.texts())
    for clock, screen in ("07:05", REPORT), ("09:00", START), ("11:00", EDITOR):
        open_today(coach, clock)
        assert coach.screens() == [HOME, screen]
        shown = coach.texts()
        coach.back()
    assert "私教减脂课" in shown

    open_today(coach, "11:00")
    coach.tap("deleteClass")
    coach.tap("dialogLeft")
    assert "5" in coach.texts() and "11:00" not in coach.texts()
    coach.tap(coach.scroll_to("备一节课"))
    assert day_caption(day) in coach.texts()


def test_pulling_the_workbench_reloads_it(coach, server):
    server.answer_next("get_course_list/", code=0, data={"rows": []})
    coach.drag(375, 1000, 375, 400, seconds=1)
    assert {"0", "今日没有备课学员", "备一节课"} <= set(coach.texts())


def test_blocks_open_their_screens_and_turning_loads_one_week_without_booking(coach, server):
    day = demo_day(server)
    coach.open_tab("课程")
    this_week = counts(coach)
    for hour, screen in (7, REPORT), (9, START), (11, EDITOR):
        coach.tap(*cell(coach, day, hour))
        assert coach.screens() == [HOME, screen]
        coach.back()

    server.forget_requests()
    turn(coach, 1)
    assert block_at(coach, demo_day(server, 7), 14) == PREPARED and counts(coach)[0] == 0
    turn(coach, -3)
    assert day_caption(demo_day(server, -14)) in coach.texts()
    turn(coach, 2)
    assert counts(coach) == this_week
    assert [request["time_value"] for request in server.requests("get_course_list/")] == [2, -1, -2, -3, 0, 1]
    assert not coach.messages(COLUMN_PICKER)


def test_a_calendar_of_its_own_begins_at_the_top_of_its_screen(coach, server):
    def header_top():
        caption = coach.nodes(day_caption(demo_day(server)))[-1]
        return caption["y"] + caption["height"]

    coach.open("ClassesLayer")
    assert HEIGHT - header_top() < 20
    coach.open("ClassesLayerPop")
    assert abs(header_top() - coach.nodes("LeftButton")[-1]["y"]) < 20
    assert counts(coach)[1] > 0 and day_caption(demo_day(server, -7)) not in coach.texts()


def test_last_hour_scrolls_clear_of_the_weeks_counts(coach):
    coach.open_tab("课程")
    for _ in range(2):
        coach.drag(40, 400, 40, 1100, seconds=1)
    [bar] = [node for node in coach.nodes() if node["text"].startswith("本周上课")]
    assert coach.nodes("22:00")[0]["y"] > bar["y"] + bar["height"]


def test_week_across_a_months_end_with_odd_classes(coach, server):
    rows = [
        row(1, "2024-03-01 12:00", "2024-03-01 12:10"),
        row(2, "2024-02-29 12:00", "2024-02-29 13:00", status=2),
        row(3, "2024-02-26 12:00", "2024-02-26 13:00", course_student_list=[]),
    ]
    answer_leap_week(server, rows, times=3)
    coach.open_tab("课程")
    assert {"2月", "26\n星期一", "29\n星期四", "01\n星期五", "03\n星期日"} <= set(coach.texts())
    days = [demo_day(server).replace(2024, *date) for date in ((3, 1), (2, 29), (2, 26))]
    assert [block_at(coach, day, 12) for day in days] == [UNPLANNED, FINISHED, None]
    assert counts(coach) == (1, 1)


def test_no_second_class_starts_while_one_is_live(coach, server):
    day = demo_day(server)
    start_with_strap(coach)
    coach.back()
    coach.tap("返回主页(不结课)")
    coach.open_tab("课程")
    coach.tap(*cell(coach, day, 14), until="上课时不能修改课程哦！")
    coach.settle()
    assert coach.screens() == [HOME] and coach.stored("G_CourseID") == "1" and not coach.messages(COLUMN_PICKER)
    coach.tap(*cell(coach, day, 13))
    assert coach.messages(COLUMN_PICKER)


def test_finished_classes_come_a_page_at_a_time(coach, server):
    coach.open_tab("课程")
    coach.tap("列表")
    coach.tap("王芳")
    assert coach.screens() == [HOME, START]
    coach.back()
    coach.tap("预约课程")
    coach.tap("刘洋")
    assert coach.screens() == [HOME, EDITOR]
    coach.back()

    server.forget_requests()
    coach.tap("完成课程")
    for _ in range(20):
        if len(server.requests("get_course_list/")) < 4:
            coach.drag(375, 200, 375, 1100, seconds=1)
    assert [request.get("offset", 0) for request in server.requests("get_course_list/")] == [0, 20, 40, 44]
    coach.tap(375, 180)
    oldest = server.call("get_course_list/", shop_id=1, course_status=2)["rows"][-1]
    assert coach.screens() == [HOME, REPORT] and server.requests("get_course_report/")[0]["course_id"] == oldest["course_id"]

    coach.back()
    coach.tap("日历")
    assert day_caption(demo_day(server)) in coach.texts()


def test_grid_leads_to_the_classes_of_an_hour_and_their_editor(coach, server):
    day = demo_day(server, 7)
    added = book(server, day, "14:30", "15:30")
    coach.open("ClassesDateGridLayer")
    turn(coach, 1)
    coach.tap(*cell(coach, day, 14))
    assert coach.screens() == [HOME, HOUR] and {"14:00-15:00", "14:30-15:30"} <= set(coach.texts())
    coach.tap("14:30-15:30")
    assert coach.screens() == [HOME, HOUR, CLASS_EDITOR]
    coach.tap("save")
    assert server.requests("update_course/")[0]["course_id"] == added
    coach.back()
    assert day_caption(day) in coach.texts(), "the neighbouring weeks have loaded too"
    coach.tap(*cell(coach, day, 12))
    assert coach.screens() == [HOME, PRODUCTS]


def test_grid_counts_what_was_held_and_what_lies_ahead(coach, server):
    held = {"course_begin_time": "2024-02-29 10:20:00", "status": 2}
    rows = [
        row(1, "2024-02-29 07:00", "2024-02-29 08:00", **held),
        row(2, "2024-02-29 10:45", "2024-02-29 11:45", course_movement_number=2),
        row(3, "2024-02-29 09:00", "2024-02-29 10:00"),
        row(4, "2024-02-29 12:00", "2024-02-29 13:00", course_movement_number=2),
    ]
    answer_leap_week(server, rows)
    coach.open("ClassesDateGridLayer")
    day = demo_day(server).replace(2024, 2, 29)
    assert [block_at(coach, day, hour) for hour in (9, 10, 12)] == [None, FINISHED, PREPARED]
    assert counts(coach) == (1, 1) and len(coach.nodes("flag")) == 1
    coach.tap(*cell(coach, day, 12))
    assert coach.screens() == [HOME, START_GROUP]


def test_swipe_deletes_a_course_although_a_reload_comes_between(coach, server):
    def times():
        return [text for text in coach.texts() if re.fullmatch(r"\d\d:\d\d-\d\d:\d\d", text)]

    def swipe(span):
        y = centre(coach.nodes(span)[0])[1]
        coach.drag(600, y, 250, y, settle=False)
        coach.wait(1)
        return next(node for node in coach.nodes("delete") if node["y"] < y < node["y"] + node["height"])

    coach.open("ClassesListLayer")
    assert times() == ["15:00-16:00", "19:00-20:00", "11:30-12:00", "11:00-11:30"]
    coach.tap(swipe("15:00-16:00"))
    assert times() == ["19:00-20:00", "11:30-12:00", "11:00-11:30"]

    coach.tap("已备课课程")
    assert "09:00-10:00" in times()
    server.forget_requests()
    server.answer_next("get_course_list/", hold=True)
    coach.tap("未备课课程", settle=False)
    server.wait_for("get_course_list/")
    coach.wait(20)  # until the loading box has given up
    coach.tap(swipe("11:30-12:00"), settle=False)
    server.release()
    coach.settle()
    assert times() == ["19:00-20:00", "11:00-11:30"]
    assert [request["course_id"] for request in server.requests("del_course/")] == [3]


def test_class_cards_open_their_screens(coach):
    coach.open("ClassCards")
    assert {"已确认", "07:00 (已确认)", "(未确认)", "课程时长：30分钟", "4项训练项目"} <= set(coach.texts())
    for target, screen in ("detail", MEMBER), ("去备课", CLASS_EDITOR), ("edit", CLASS_EDITOR), ("play", START_GROUP):
        coach.tap(target)
        assert coach.screens() == [HOME, screen]
        coach.back()
