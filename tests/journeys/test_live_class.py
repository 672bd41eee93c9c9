"""A class from the screen that starts it to its report."""

import sqlite3
import time

import pytest
from calendars import cell, demo_day
from account import LOGIN, open_mine
from live_class import (
    EXERCISE, HOME, LIVE, PLAN_MEMBERS, REPORT, REST, SEAT_MEMBERS, START, START_GROUP, STRAP, STUDENTS, FromJava,
    ToJava, beat, clock, end_training, open_report, open_start, open_today, report_strap, save_on_a_tablet, send_the_end,
    lines_shown, start_with_strap, unsent, uploaded,
)
from pickers import CANCELLED
from PIL import Image

CURVE, ZONE = (34, 202, 134), (128, 216, 183)
SIGN_OUT = 10004
# Longer than the longest pause between two tries of an upload.
PAUSES = 70


def wait_for_the_tries(app):
    """Of a batch that the server refuses: the second try comes 5 s after the first, the third 10 s after that."""
    for pause in 6, 11:
        app.wait(pause)
        app.settle()


def pixels(app, colour):
    return list(Image.open(app.shot()).convert("RGB").getdata()).count(colour)


def chart_pixels(app, colour):
    """Those of the chart alone, without the figures beside it."""
    [chart] = app.nodes("chart")
    picture = Image.open(app.shot()).convert("RGB")
    top = picture.height - chart["y"] - chart["height"]
    box = (chart["x"], top, chart["x"] + chart["width"], top + chart["height"])
    return list(picture.crop(tuple(round(edge) for edge in box)).getdata()).count(colour)


def from_the_top(app, *texts):
    """In the order in which the sideways phone shows them."""
    return sorted(texts, key=lambda text: -app.nodes(text)[-1]["x"])


def test_class_with_a_strap_from_start_to_report(coach, server):
    open_start(coach)
    coach.tap("开始上课")
    assert server.requests("start_course/") == []

    coach.tap("蓝牙状态")
    coach.java(FromJava.DEVICE_LIST, {"rows": [STRAP, {"address": "another", "name": "HR-2"}]})
    coach.wait(1.5)
    coach.tap(STRAP["name"], until="连接中...")
    assert coach.messages(ToJava.CONNECT)[-1]["params"] == {"deviceId": STRAP["address"]}
    report_strap(coach)
    assert coach.screens() == [HOME, START] and coach.messages(ToJava.STOP_SCAN)
    assert "已连接设备ID：1001" in coach.texts()

    coach.tap("开始上课", until="训练马上开始")
    coach.java(FromJava.HEART_RATE, 99, until="GO")
    assert clock(coach) == 0
    coach.settle()
    assert coach.screens() == [HOME, LIVE] and "/01:00:00" in coach.texts()

    before = pixels(coach, CURVE)
    exercise = list(range(110, 170, 5))
    beat(coach, exercise)
    assert not coach.messages(ToJava.VIBRATE)
    beat(coach, [180])
    assert len(coach.messages(ToJava.VIBRATE)) == 1
    assert {"180", str(int(float(coach.stored("G_Burned_calorie"))))} <= set(coach.texts())
    assert float(coach.stored("G_Burned_calorie")) > 0 and pixels(coach, CURVE) > before + 1000

    coach.tap("start")
    beat(coach, [140, 120])
    assert {"当前休息时间", "120"} <= set(coach.texts())
    coach.tap("start")
    beat(coach, [125, 130, 135])

    coach.tap("list")
    plan = ["开合跳", "杠铃深蹲", "杠铃卧推", "平板支撑"]
    assert from_the_top(coach, *sorted(plan)) == plan
    coach.tap("closeList")

    end_training(coach)
    coach.tap(max(coach.nodes("choice"), key=lambda node: node["x"]))
    coach.tap(min(coach.nodes("add"), key=lambda node: (node["x"], -node["y"])))
    assert "完成动作数  3 / 4" in coach.texts()
    coach.tap("确认结课")

    assert coach.screens() == [HOME] and coach.stored("G_CourseID") == "0"
    # The screen may sleep, then the strap is let go, then the status bar comes back.
    ending = (ToJava.LET_SCREEN_SLEEP, ToJava.DISCONNECT, ToJava.SHOW_STATUS_BAR)
    assert [message["id"] for message in coach.messages() if message["id"] in ending] == list(ending)
    phases = [(EXERCISE, exercise + [180]), (REST, [140, 120]), (EXERCISE, [125, 130, 135])]
    assert uploaded(server) == [(phase, rate) for phase, rates in phases for rate in rates]
    [completion] = server.requests("finish_course/")[0]["completion_list"]
    assert [row["course_movement_id"] for row in completion["movement_list"]] == [4, 3, 2]
    plank = completion["movement_list"][0]["value"]
    assert plank > 60

    open_report(coach)
    assert coach.screens() == [HOME, REPORT] and pixels(coach, ZONE) > 1000
    coach.scroll_to(str(plank))
    assert coach.scroll_to("开合跳")["y"] < coach.nodes("未做项目")[0]["y"]


def test_minimised_class_survives_the_background_and_a_kill(coach, server):
    start_with_strap(coach)
    beat(coach, [120] * 10)
    coach.back()
    coach.tap("返回主页(不结课)")
    beat(coach, [133])
    assert coach.screens() == [HOME] and {"李娜 - 私教减脂课", "133"} <= set(coach.texts())
    assert not list(coach.writable.glob("coach_101*"))

    before = clock(coach)
    coach.background()
    coach.wait(100)
    coach.foreground()
    coach.tap("李娜 - 私教减脂课")
    assert coach.screens() == [HOME, LIVE] and 100 <= clock(coach) - before <= 104

    before, killed, curve = clock(coach), time.monotonic(), chart_pixels(coach, CURVE)
    coach.kill()
    server.forget_requests()
    coach.start()
    assert coach.screens() == [HOME, LIVE] and "训练马上开始" not in coach.texts()
    # The curve as it was.
    assert chart_pixels(coach, CURVE) >= curve > 500
    assert 0 <= clock(coach) - before <= time.monotonic() - killed + 2
    assert coach.messages(ToJava.CONNECT)[-1]["params"] == {"deviceId": STRAP["address"]}

    report_strap(coach)
    beat(coach, [150] * 10)
    # The rate that was not sent before the kill goes first, in a batch of its own.
    restored, batch = server.requests("upload_course_hr/")
    assert (restored["hr_data"], batch["hr_data"]) == ("133", "_".join(["150"] * 10))
    assert (batch["student_id"], batch["course_id"], batch["device_id"]) == (101, 1, STRAP["name"])

    coach.java(FromJava.LINK, "0")
    coach.wait(1)
    assert coach.messages(ToJava.VIBRATE)
    end_training(coach)
    coach.tap("确认结课")
    coach.restart()
    assert coach.screens() == [HOME]
    # Each rate once, also those that the kill found in a batch on its way or in none yet.
    assert stored_rates(server, 1) == [120] * 10 + [133] + [150] * 10


def test_group_without_a_device_charges_only_those_who_came(coach, server):
    coach.open(START_GROUP)
    coach.tap("上课学员")
    assert coach.screens()[-1] == STUDENTS and {"4", "李娜", "张伟", "王芳", "刘洋"} <= set(coach.texts())
    coach.back()
    coach.tap("马上开始")
    assert server.requests("start_course/") == [{"shop_id": 1, "course_id": 5}]
    assert coach.screens()[-1] == LIVE and not coach.nodes("connect")

    end_training(coach)
    for name in "李娜", "张伟", "王芳", "刘洋":
        coach.tap(name)
    coach.tap("确认学员")
    assert "上课学员数  0 / 4" in coach.texts() and "确认结课" not in coach.texts()
    coach.tap("王芳")
    coach.tap("确认学员")

    for tick in coach.nodes("choice"):
        coach.tap(tick)
    coach.tap("确认结课")
    assert server.requests("finish_course/") == []
    coach.tap("choice")
    coach.tap("确认结课")
    [completion] = server.requests("finish_course/")[0]["completion_list"]
    assert completion["student_id"] == 103 and len(completion["movement_list"]) == 1


def test_group_with_an_optional_device_charges_those_who_were_confirmed(coach, server):
    server.call("update_product/", shop_id=1, product_id=3, need_device=2)
    coach.open(START_GROUP)
    coach.tap("马上开始")
    end_training(coach)
    for target in "closeList2", "李娜", "刘洋", "确认学员", "确认结课":
        coach.tap(target)
    assert {row["student_id"] for row in server.requests("finish_course/")[0]["completion_list"]} == {102, 103}


def test_leaving_the_start_screen_keeps_the_strap_of_a_minimised_class(coach):
    coach.open(START_GROUP, "strap")
    report_strap(coach)
    for target in "马上开始", "close", "返回主页(不结课)", "LeftButton":
        coach.tap(target)
    assert coach.screens() == [HOME] and not coach.messages(ToJava.DISCONNECT)


def test_clock_runs_on_behind_a_picker(coach, server):
    start_with_strap(coach)
    coach.back()
    coach.tap("返回主页(不结课)")
    coach.open_tab("课程")
    free = cell(coach, demo_day(server), 10)
    before = clock(coach)
    coach.tap(*free)
    coach.wait(100)
    coach.java(CANCELLED, "UpdateClassItemTime")
    coach.wait(2)
    assert 100 <= clock(coach) - before <= 104


def test_movement_list_has_a_way_out(coach):
    coach.open("ClassingListPop")
    coach.tap("closeList")
    assert coach.screens() == [HOME] and not coach.messages(ToJava.DISCONNECT)


def test_class_is_finished_by_one_request_at_a_time_and_only_with_its_plan(coach, server):
    open_start(coach)
    report_strap(coach)
    server.answer_next("get_course_info/", times=2, drop=True)
    coach.tap("开始上课")
    end_training(coach)
    coach.tap("确认结课")
    assert server.requests("finish_course/") == []
    coach.tap("closeList2")
    end_training(coach)

    coach.wait(10)
    for failure in {"drop": True}, {"code": 5, "msg": "稍后再试"}:
        before = clock(coach)
        server.answer_next("finish_course/", **failure)
        coach.tap("确认结课")
        coach.wait(2)
        assert coach.screens() == [HOME, LIVE] and clock(coach) > before and int(coach.stored("G_AllTime")) > 10

    server.forget_requests()
    server.answer_next("finish_course/", hold=True)
    send_the_end(coach, server)
    coach.tap("确认结课", settle=False)
    server.release()
    coach.settle()
    assert coach.screens() == [HOME] and len(server.requests("finish_course/")) == 1
    assert coach.stored("G_AllTime") == "0"


def test_class_without_movements_can_be_finished(coach, server):
    start_with_strap(coach, "unplanned")
    end_training(coach)
    coach.tap("确认结课")
    assert server.requests("finish_course/")[0]["completion_list"] == [{"student_id": 102, "movement_list": []}]


def test_pause_menu_takes_the_place_of_the_rest_panel(coach):
    start_with_strap(coach)
    coach.tap("start")
    coach.back()
    coach.back()
    assert "继续训练" in coach.texts() and "当前休息时间" not in coach.texts()
    coach.tap("继续训练")
    coach.tap("start")
    assert coach.stored("G_ActionType") == str(EXERCISE)


def test_the_movement_list_opens_over_the_rest_panel(coach):
    start_with_strap(coach)
    coach.tap("start")
    coach.tap("list")
    assert "动作列表" in coach.texts() and coach.nodes("closeList")
    coach.tap("closeList")
    assert "当前休息时间" in coach.texts() and "动作列表" not in coach.texts()


def test_a_tap_under_the_pause_menu_reaches_nothing(coach):
    start_with_strap(coach)
    [button] = coach.nodes("list")
    coach.tap("close")
    coach.tap(button)
    assert "继续训练" in coach.texts() and "动作列表" not in coach.texts()
    coach.tap("继续训练")
    coach.tap("list")
    assert "动作列表" in coach.texts()


def test_trouble_with_the_device_keeps_the_class_from_starting(coach, server):
    open_start(coach)
    coach.java(FromJava.BLUETOOTH_OFF)
    coach.tap("确定")
    assert coach.messages(ToJava.BLUETOOTH_SETTINGS)

    server.answer_next("get_device_config/", code=5, msg="设备不可用")
    report_strap(coach)
    assert coach.messages(ToJava.DISCONNECT) and coach.stored("ReceiveConnectUUID") == ""
    coach.tap("开始上课")
    assert "未连接" in coach.texts() and server.requests("start_course/") == []


@pytest.mark.parametrize(
    "students, shown",
    [
        ([], {"0%", "0.0", "0bpm"}),
        (
            [{"student_nickname": "张三"}, {"student_nickname": "阿明", "course_burned_calorie": 123.46}],
            {"阿明等2个学员", "123.4"},
        ),
    ],
)
def test_report_shows_the_figures_of_the_first_student(coach, server, students, shown):
    rows = [student | {"student_id": index + 1, "exercise_hr": [[], [90, 95]]} for index, student in enumerate(students)]
    server.answer_next("get_course_report/", code=0, data={"student_list": rows})
    coach.open(REPORT)
    seen = set(coach.texts())
    coach.scroll_to("热量消耗")
    assert shown <= seen | set(coach.texts())


DAY = 24 * 3600


@pytest.mark.parametrize("away", [True, False], ids=["in the background", "in the foreground"])
@pytest.mark.parametrize("shift", [DAY, -DAY], ids=["a day on", "a day back"])
def test_a_moved_date_moves_the_class_clock_by_the_real_time_only(coach, server, away, shift):
    start_with_strap(coach)
    beat(coach, [100] * 10)
    [first] = server.requests("upload_course_hr/")
    before = clock(coach)
    if away:
        coach.background()
    coach.date(first["end_time"] + shift)
    coach.wait(100)
    if away:
        coach.foreground()
    coach.wait(1)
    assert 100 <= clock(coach) - before <= 102

    # Back an hour and on two within one batch: its stamps still span the nine seconds of its ten rates.
    beat(coach, [110] * 3)
    coach.date(first["end_time"] + shift - 3600)
    beat(coach, [111] * 3)
    coach.date(first["end_time"] + shift + 7200)
    beat(coach, [112] * 4)
    last = server.requests("upload_course_hr/")[-1]
    assert last["hr_data"] == "_".join(["110"] * 3 + ["111"] * 3 + ["112"] * 4)
    assert (last["end_time"] - last["begin_time"], last["interval"]) == (9, 1000)


def test_a_class_goes_on_while_the_disk_fails_and_every_rate_reaches_the_server_once(coach, server):
    start_with_strap(coach)
    beat(coach, [100 + second for second in range(5)])
    gone = coach.writable.with_name(coach.writable.name + ".gone")
    coach.writable.rename(gone)
    try:
        beat(coach, [105 + second for second in range(12)])
        assert coach.screens() == [HOME, LIVE]
    finally:
        gone.rename(coach.writable)
    coach.wait(2)
    beat(coach, [117 + second for second in range(8)])
    end_training(coach)
    coach.tap("确认结课")
    assert coach.screens() == [HOME]
    assert [rate for _, rate in uploaded(server)] == list(range(100, 125))
    assert coach.log().count("Cannot write") <= 2
    assert unsent(coach) == []
    coach.restart()
    assert coach.screens() == [HOME]
    coach.wait(10)
    assert [rate for _, rate in uploaded(server)] == list(range(100, 125))


def test_batches_that_a_class_changed_elsewhere_refuses_leave_the_queue_after_three_tries(coach, server):
    start_with_strap(coach)
    beat(coach, [120] * 10)
    # 张伟 takes 李娜's seat, and the plan is saved again as it is.
    save_on_a_tablet(server, 1, students=[{"student_id": 102, "student_product_id": 2}])
    beat(coach, [130] * 10)
    wait_for_the_tries(coach)
    server.client().call("del_course/", course_id=1)
    beat(coach, [140] * 10)
    coach.wait(6)
    coach.settle()
    # The third refusal gives it up, and the coach sees which rates could not be sent.
    coach.wait_for("「李娜 - 私教减脂课」的 10 个心率未能上传")
    coach.settle()

    sent = [batch["hr_data"] for batch in server.requests("upload_course_hr/")]
    assert [sent.count("_".join([str(rate)] * 10)) for rate in (120, 130, 140)] == [1, 3, 3]
    assert unsent(coach) == []
    given_up = [line for line in coach.log().splitlines() if "are given up" in line]
    assert len(given_up) == 2 and all("member 101 in class 1 " in line for line in given_up)
    assert coach.screens() == [HOME, LIVE]


def test_a_batch_left_unsent_by_one_coach_waits_through_another_coachs_session(coach, server):
    start_with_strap(coach)
    server.answer_all("upload_course_hr/", drop=True)
    beat(coach, [120] * 10)
    coach.java(SIGN_OUT)
    coach.sign_in(account="13800000003")
    assert coach.screens() == [HOME]
    server.restore()
    server.forget_requests()
    coach.wait(PAUSES)
    assert server.requests("upload_course_hr/") == []

    coach.java(SIGN_OUT)
    coach.sign_in()
    coach.wait(PAUSES)
    coach.settle()
    [batch] = server.requests("upload_course_hr/")
    assert (batch["hr_data"], batch["student_id"], batch["shop_id"]) == ("_".join(["120"] * 10), 101, 1)
    assert unsent(coach) == []


def test_a_batch_left_unsent_in_one_shop_goes_only_there(coach, server):
    start_with_strap(coach)
    server.answer_all("upload_course_hr/", drop=True)
    beat(coach, [120] * 10)
    end_training(coach)
    coach.tap("确认结课")
    assert coach.screens() == [HOME]
    open_mine(coach, "我的店铺")
    coach.tap("青禾健身西湖店")
    assert coach.texts().count("青禾健身西湖店") == 2
    server.restore()
    server.forget_requests()
    coach.wait(PAUSES)
    assert server.requests("upload_course_hr/") == []

    coach.tap("青禾健身徐汇店")
    coach.wait(PAUSES)
    coach.settle()
    [batch] = server.requests("upload_course_hr/")
    assert (batch["hr_data"], batch["shop_id"]) == ("_".join(["120"] * 10), 1)
    assert unsent(coach) == []


def test_a_kill_before_the_confirmation_sends_the_same_batch_again_and_it_counts_once(coach, server):
    start_with_strap(coach)
    server.answer_next("upload_course_hr/", hold=True)
    for rate in [120] * 10:
        coach.java(FromJava.HEART_RATE, rate, settle=False)
        coach.wait(1)
    server.wait_for("upload_course_hr/")
    coach.kill()
    server.release()
    coach.start()
    coach.settle()

    first, again = server.requests("upload_course_hr/")
    assert again == first and first["hr_data"] == "_".join(["120"] * 10)
    [student] = server.call("get_course_report/", course_id=1)["student_list"]
    assert student["exercise_hr"] == [[120] * 10]
    assert unsent(coach) == []


def test_a_batch_whose_reply_ends_the_session_waits_for_its_coach_however_often(coach, server):
    start_with_strap(coach)
    server.answer_next("upload_course_hr/", times=3, code=1101, msg="登录已过期，请重新登录")
    beat(coach, [120] * 10)
    for _ in range(3):
        assert coach.screens() == [LOGIN] and unsent(coach) != []
        coach.sign_in()
        coach.wait(PAUSES)
        coach.settle()
    sent = server.requests("upload_course_hr/")
    assert len(sent) == 4 and all(batch == sent[0] for batch in sent)
    # The class that the server's end of the session interrupted goes on.
    assert coach.screens() == [HOME, LIVE] and unsent(coach) == []


def change_on_a_tablet(server, change):
    """What a second client of the same coach does to 李娜's class of today while it is taught."""
    tablet = server.client()
    if change == "deleted":
        tablet.call("del_course/", course_id=1)
        return
    course = tablet.call("get_course_info/", course_id=1, with_movement=1, with_student=1, with_analyze=0)
    plan = [
        {name: row[name] for name in ("training_id", "movement_id", "value", "repetition", "weight")}
        for row in course["movement_list"]
    ]
    seats = [{"student_id": seat["student_id"], "student_product_id": seat["student_product_id"]}
             for seat in course["student_list"]]
    if change == "reseated":
        seats = [{"student_id": 102, "student_product_id": 2}]
    elif change == "joined":
        seats.append({"student_id": 102, "student_product_id": 2})
    # Saved again, even unchanged, the plan's rows get new ids.
    tablet.call("update_course/", course_id=1, begin_time=course["bespeak_begin_time"],
                end_time=course["bespeak_end_time"], movement_list=plan, student_list=seats)


@pytest.mark.parametrize("change", ["deleted", "reseated", "replanned"])
def test_a_class_changed_on_a_second_client_is_ended_on_the_device(coach, server, change):
    start_with_strap(coach)
    beat(coach, [120] * 3)
    change_on_a_tablet(server, change)
    end_training(coach)
    if change == "deleted":
        coach.tap("确认结课", until="服务器上已没有这节课，本机的课程已结束")
        coach.settle()
    else:
        coach.tap("确认结课")
        if change == "reseated":
            # Who is in the class now, before the end can go again.
            assert {"张伟", "上课学员数  1 / 1"} <= set(coach.texts()) and "确认结课" not in coach.texts()
            coach.tap("确认学员")
        # Built again from the server's class, for the coach to confirm.
        assert coach.screens() == [HOME, LIVE] and "完成动作数  4 / 4" in coach.texts()
        coach.tap("确认结课")
        refused, finished = server.requests("finish_course/")
        assert server.call("get_course_report/", course_id=1)["course_status"] == 2
        seated = 102 if change == "reseated" else 101
        assert [seat["student_id"] for seat in finished["completion_list"]] == [seated]
    assert [seat["student_id"] for seat in server.requests("finish_course/")[0]["completion_list"]] == [101]

    assert coach.screens() == [HOME] and coach.stored("G_CourseID") == "0"
    assert coach.stored("G_ActionType") == "0" and coach.messages(ToJava.DISCONNECT)


def test_a_member_added_on_a_second_client_is_shown_before_the_end_is_sent_again(coach, server):
    start_with_strap(coach)
    beat(coach, [120] * 3)
    change_on_a_tablet(server, "joined")
    end_training(coach)
    coach.tap("确认结课")
    assert {"李娜", "张伟", "上课学员数  2 / 2"} <= set(coach.texts()) and "确认结课" not in coach.texts()
    coach.tap("张伟")
    coach.tap("确认学员")
    coach.tap("确认结课")
    assert coach.screens() == [HOME]
    refused, finished = server.requests("finish_course/")
    assert [seat["student_id"] for seat in finished["completion_list"]] == [101]
    assert uploaded(server) == [(EXERCISE, 120)] * 3


def test_rates_taken_while_a_refused_end_is_under_way_stay_with_their_member(coach, server):
    start_with_strap(coach)
    beat(coach, [120] * 10)
    change_on_a_tablet(server, "reseated")
    end_training(coach)
    server.answer_next("finish_course/", hold=True)
    send_the_end(coach, server)
    for rate in 111, 157:
        coach.java(FromJava.HEART_RATE, rate, settle=False)
        coach.wait(1)
    server.release()
    coach.settle()
    coach.tap("确认学员")
    coach.tap("确认结课")
    assert coach.screens() == [HOME]
    late = [batch["student_id"] for batch in server.requests("upload_course_hr/") if batch["hr_data"] == "111_157"]
    assert late and set(late) == {101}
    [student] = server.call("get_course_report/", course_id=1)["student_list"]
    assert (student["student_id"], student["exercise_hr"]) == (102, [])


@pytest.mark.parametrize("held", [7, 12])
def test_rates_taken_while_an_accepted_end_is_under_way_all_reach_the_server(coach, server, held):
    start_with_strap(coach)
    beat(coach, [120] * 15)
    end_training(coach)
    server.answer_next("finish_course/", hold=True)
    send_the_end(coach, server)
    # The strap goes on until the reply; past ten rates the batch fills before it comes.
    late = [130 + second for second in range(held)]
    for rate in late:
        coach.java(FromJava.HEART_RATE, rate, settle=False)
        coach.wait(1)
    server.release()
    coach.settle()
    assert coach.screens() == [HOME] and coach.stored("G_CourseID") == "0"
    coach.wait(PAUSES)
    coach.settle()
    assert stored_rates(server, 1) == [120] * 15 + late
    assert unsent(coach) == []


def test_a_class_restarted_while_the_server_cannot_give_it_keeps_its_rates_for_its_member(coach, server):
    start_with_strap(coach)
    beat(coach, [120] * 15)
    coach.kill()
    server.answer_all("get_course_info/", status=500)
    coach.start()
    assert coach.screens() == [HOME, LIVE]
    report_strap(coach)
    beat(coach, [130] * 25)
    server.restore()
    coach.java(SIGN_OUT)
    assert coach.screens() == [LOGIN] and coach.stored("G_CourseID") == "0"
    coach.sign_in()
    coach.wait(PAUSES)
    coach.settle()
    assert stored_rates(server, 1) == [120] * 15 + [130] * 25
    assert {batch["student_id"] for batch in server.requests("upload_course_hr/")} == {101}
    assert unsent(coach) == []


@pytest.mark.parametrize("emptied", ["student_list", "movement_list"])
def test_a_reload_without_students_or_plan_rows_keeps_the_class_as_it_was(coach, server, emptied):
    start_with_strap(coach)
    beat(coach, range(100, 115))
    end_training(coach)
    course = server.call("get_course_info/", course_id=1, with_movement=1, with_student=1, with_analyze=0)
    server.answer_next("finish_course/", code=5, msg="稍后再试")
    server.answer_next("get_course_info/", code=0, data=course | {emptied: []})
    coach.tap("确认结课", until="服务器上的这节课缺少学员或动作，本机的课程保持不变")
    coach.settle()
    assert coach.screens() == [HOME, LIVE] and "完成动作数  4 / 4" in coach.texts()

    coach.tap("closeList2")
    beat(coach, range(115, 140))
    end_training(coach)
    coach.tap("确认结课")
    assert coach.screens() == [HOME]
    assert [rate for _, rate in uploaded(server)] == list(range(100, 140))
    [completion] = server.requests("finish_course/")[-1]["completion_list"]
    assert completion["student_id"] == 101 and len(completion["movement_list"]) == 4


def test_a_class_reopened_from_a_reply_without_students_is_ended_with_its_member(coach, server):
    start_with_strap(coach)
    beat(coach, [120] * 5)
    coach.back()
    coach.tap("返回主页(不结课)")
    course = server.call("get_course_info/", course_id=1, with_movement=1, with_student=1, with_analyze=0)
    server.answer_next("get_course_info/", code=0, data=course | {"student_list": []})
    coach.tap("李娜 - 私教减脂课", until="服务器上的这节课缺少学员或动作，本机的课程保持不变")
    coach.settle()
    beat(coach, [130] * 5)
    end_training(coach)
    coach.tap("确认结课")
    assert coach.screens() == [HOME] and uploaded(server) == [(EXERCISE, 120)] * 5 + [(EXERCISE, 130)] * 5
    [finished] = server.requests("finish_course/")
    assert [seat["student_id"] for seat in finished["completion_list"]] == [101]


def test_a_class_goes_on_after_its_password_was_changed_on_a_second_client(coach, server):
    start_with_strap(coach)
    beat(coach, [120] * 12)
    server.client().call("update_password/", old_password=server.password, password=server.password)
    beat(coach, [130] * 10)
    assert coach.screens() == [1]
    before = int(coach.stored("G_AllTime"))
    beat(coach, [140] * 10)
    assert int(coach.stored("G_AllTime")) >= before + 10

    coach.sign_in()
    assert coach.screens() == [HOME, LIVE] and "训练马上开始" not in coach.texts()
    assert clock(coach) >= before + 10
    beat(coach, [150] * 10)
    end_training(coach)
    coach.tap("确认结课")
    assert coach.screens() == [HOME]
    assert len(server.requests("start_course/")) == 1
    # Each once, the batch that the server refused as it ended the session too.
    batches = [batch for batch in server.requests("upload_course_hr/") if batch.token_ok]
    rates = [int(rate) for batch in batches for rate in batch["hr_data"].split("_")]
    assert rates == [120] * 12 + [130] * 10 + [140] * 10 + [150] * 10


def test_the_class_clock_shows_the_time_away_at_once_on_the_return(coach):
    start_with_strap(coach)
    before = clock(coach)
    coach.background()
    coach.wait(100)
    coach.foreground()
    assert clock(coach) - before >= 100
    coach.back()
    coach.tap("返回主页(不结课)")
    before = clock(coach)
    coach.background()
    coach.wait(100)
    coach.foreground()
    assert clock(coach) - before >= 100


def test_a_refused_end_whose_class_cannot_be_read_again_changes_nothing(coach, server):
    start_with_strap(coach)
    end_training(coach)
    for failure in {"drop": True}, {"code": 5, "msg": "稍后再试"}:
        server.answer_next("finish_course/", code=3, msg="稍后再试")
        server.answer_next("get_course_info/", **failure)
        coach.tap("确认结课")
        assert coach.screens() == [HOME, LIVE] and "完成动作数  4 / 4" in coach.texts()
    coach.tap("确认结课")
    assert coach.screens() == [HOME] and len(server.requests("finish_course/")) == 3


def book_in_the_second_shop(server):
    """Books a class with a strap in the demo coach's second shop, for 沈佳 at 21:00 of today; gives its id."""
    tablet = server.client()
    held = tablet.call("get_course_info/", shop_id=2, course_id=11, with_movement=1, with_student=1, with_analyze=0)
    plan = [{name: row[name] for name in PLAN_MEMBERS} for row in held["movement_list"]]
    seats = [{name: row[name] for name in SEAT_MEMBERS} for row in held["student_list"]]
    day = demo_day(server)
    times = {"begin_time": f"{day} 21:00:00", "end_time": f"{day} 22:00:00"}
    return tablet.call("add_course/", shop_id=2, **times, movement_list=plan, student_list=seats)["course_id"]


def teach_in_the_second_shop(coach, server):
    """Starts the class that `book_in_the_second_shop` books, in that shop, with a strap; gives its id."""
    course_id = book_in_the_second_shop(server)
    coach.tap("MiddleButton")
    coach.tap("青禾健身西湖店")
    open_today(coach, "21:00")
    report_strap(coach)
    coach.tap("开始上课")
    return course_id


def stored_rates(server, course_id, shop_id=1):
    # A client of its own: a changed password ends the sessions of before.
    [student] = server.client().call("get_course_report/", shop_id=shop_id, course_id=course_id)["student_list"]
    return [rate for run in student["exercise_hr"] for rate in run]


def end_the_session_elsewhere(server):
    server.client().call("update_password/", old_password=server.password, password=server.password)


def test_a_class_kept_across_an_ended_session_goes_on_and_ends_in_its_own_shop(coach, server):
    course_id = teach_in_the_second_shop(coach, server)
    beat(coach, [120] * 12)
    end_the_session_elsewhere(server)
    beat(coach, [130] * 10)
    assert coach.screens() == [LOGIN]
    beat(coach, [140] * 10)

    coach.sign_in()
    assert coach.screens() == [HOME, LIVE]
    beat(coach, [150] * 13)
    end_training(coach)
    coach.tap("确认结课")
    assert coach.screens() == [HOME] and coach.stored("G_CourseID") == "0"
    coach.wait(PAUSES)
    coach.settle()
    assert server.client().call("get_course_report/", shop_id=2, course_id=course_id)["course_status"] == 2
    assert stored_rates(server, course_id, shop_id=2) == [120] * 12 + [130] * 10 + [140] * 10 + [150] * 13
    assert {batch["shop_id"] for batch in server.requests("upload_course_hr/")} == {2}
    assert unsent(coach) == []


def test_a_kept_class_whose_shop_the_coach_no_longer_has_ends_and_the_coach_is_told_of_its_rates(coach, server):
    course_id = teach_in_the_second_shop(coach, server)
    beat(coach, [120] * 10)
    end_the_session_elsewhere(server)
    beat(coach, [130] * 13)
    assert coach.screens() == [LOGIN]

    first_shop = server.client().call("get_shop_list/")["rows"][:1]
    server.answer_next("get_shop_list/", code=0, data={"rows": first_shop})
    coach.messages()
    coach.sign_in(until="MiddleButton")
    # The batch that the ended session left, and the rates since: one line each, one after the other.
    told = lines_shown(coach, "个心率未能上传")
    assert coach.screens() == [HOME] and coach.stored("G_CourseID") == "0"
    assert coach.messages(ToJava.DISCONNECT)
    assert [line.startswith("「沈佳 - ") for line in told] == [True, True]
    assert sorted(int(line.split("的 ")[1].split(" ")[0]) for line in told) == [3, 10]
    assert unsent(coach) == []

    # The coach has the shop again: nothing of the class is left to go.
    coach.java(SIGN_OUT)
    coach.sign_in()
    coach.tap("MiddleButton")
    coach.tap("青禾健身西湖店")
    coach.wait(PAUSES)
    coach.settle()
    assert stored_rates(server, course_id, shop_id=2) == [120] * 10
    assert "心率未能上传" not in " ".join(coach.texts())


def test_the_rates_of_a_class_that_another_coachs_sign_in_ends_wait_as_a_batch_for_its_coach(coach, server):
    start_with_strap(coach)
    beat(coach, [120] * 10)
    end_the_session_elsewhere(server)
    beat(coach, [130] * 10)
    assert coach.screens() == [LOGIN]
    beat(coach, [140] * 9)
    coach.messages()
    coach.sign_in(account="13800000003")
    assert coach.screens() == [HOME] and coach.stored("G_CourseID") == "0"
    assert coach.messages(ToJava.DISCONNECT)
    coach.wait(PAUSES)
    coach.java(SIGN_OUT)
    coach.sign_in()
    coach.wait(PAUSES)
    coach.settle()
    assert stored_rates(server, 1) == [120] * 10 + [130] * 10 + [140] * 9
    assert unsent(coach) == []


@pytest.mark.parametrize("refused_for", [30, 60])
def test_rates_refused_for_a_while_reach_the_server_once_it_takes_them_again(coach, server, refused_for):
    start_with_strap(coach)
    beat(coach, [100] * 5)
    server.answer_all("upload_course_hr/", code=3, msg="稍后再试")
    beat(coach, [110 + second // 10 for second in range(refused_for)])
    server.restore()
    beat(coach, [150] * 15)
    end_training(coach)
    coach.tap("确认结课")
    coach.wait(PAUSES)
    coach.settle()
    # A batch tried again lands after those that went meanwhile.
    expected = [100] * 5 + [110 + second // 10 for second in range(refused_for)] + [150] * 15
    assert sorted(stored_rates(server, 1)) == expected
    assert unsent(coach) == [] and "are given up" not in coach.log()


def test_a_batch_refused_across_a_restart_and_a_day_on_the_date_is_tried_until_the_server_takes_it(coach, server):
    start_with_strap(coach)
    server.answer_all("upload_course_hr/", code=3, msg="稍后再试")
    beat(coach, [120] * 10)
    [first] = server.requests("upload_course_hr/")
    wait_for_the_tries(coach)
    coach.restart()
    coach.settle()
    coach.date(first["end_time"] + DAY)
    coach.wait(PAUSES)
    coach.settle()
    # A day on the date is no day that has passed: the batch is kept, and tried again.
    assert unsent(coach) == ["_".join(["120"] * 10)] and len(server.requests("upload_course_hr/")) >= 4
    server.restore()
    coach.wait(PAUSES)
    coach.settle()
    assert unsent(coach) == [] and stored_rates(server, 1) == [120] * 10
    assert "are given up" not in coach.log()


def test_the_rates_that_a_coachs_own_sign_out_interrupts_wait_as_a_batch_for_that_coach(coach, server):
    start_with_strap(coach)
    beat(coach, [120] * 10 + [130] * 5)
    coach.java(SIGN_OUT)
    assert coach.screens() == [LOGIN] and coach.stored("G_CourseID") == "0"
    coach.sign_in(account="13800000003")
    coach.wait(PAUSES)
    assert stored_rates(server, 1) == [120] * 10
    coach.java(SIGN_OUT)
    coach.sign_in()
    coach.wait(PAUSES)
    coach.settle()
    assert stored_rates(server, 1) == [120] * 10 + [130] * 5
    assert unsent(coach) == []


def test_rates_kept_over_a_restart_stay_with_their_member_when_the_class_is_reseated_meanwhile(coach, server):
    start_with_strap(coach)
    beat(coach, [120] * 5)
    coach.kill()
    change_on_a_tablet(server, "reseated")
    coach.start()
    assert coach.screens() == [HOME, LIVE]
    report_strap(coach)
    beat(coach, [130] * 3)
    end_training(coach)
    coach.tap("确认结课")
    assert coach.screens() == [HOME]
    early = [batch["student_id"] for batch in server.requests("upload_course_hr/") if "120" in batch["hr_data"]]
    assert early and set(early) == {101}
    [student] = server.call("get_course_report/", course_id=1)["student_list"]
    assert student["student_id"] == 102
    assert 120 not in [rate for run in student["exercise_hr"] for rate in run]


def test_rates_kept_over_a_restart_survive_a_second_kill_before_the_next_batch(coach, server):
    start_with_strap(coach)
    beat(coach, [120] * 5)
    for rates in [130] * 3, [140] * 3:
        coach.kill()
        coach.start()
        report_strap(coach)
        beat(coach, rates)
    end_training(coach)
    coach.tap("确认结课")
    assert coach.screens() == [HOME]
    assert [rate for _, rate in uploaded(server)] == [120] * 5 + [130] * 3 + [140] * 3


def test_rates_taken_before_a_restarted_class_has_its_member_survive_a_second_kill(coach, server):
    start_with_strap(coach)
    beat(coach, [120] * 5)
    coach.kill()
    reloads = len(server.requests("get_course_info/"))
    server.answer_next("get_course_info/", hold=True)
    coach.start(until="close")
    # The live screen asks for its class once it has slid in.
    coach.wait(1)
    server.wait_for("get_course_info/", count=reloads + 1)
    report_strap(coach, settle=False)
    # A full batch and some, all before the class has its member again.
    for rate in [130] * 12:
        coach.java(FromJava.HEART_RATE, rate, settle=False)
        coach.wait(1)
    coach.kill()
    server.release()
    coach.start()
    report_strap(coach)
    beat(coach, [140] * 3)
    end_training(coach)
    coach.tap("确认结课")
    assert coach.screens() == [HOME]
    assert [rate for _, rate in uploaded(server)] == [120] * 5 + [130] * 12 + [140] * 3
    assert {batch["student_id"] for batch in server.requests("upload_course_hr/")} == {101}
    assert unsent(coach) == []


def test_a_start_while_another_program_holds_the_outbox_keeps_it_and_loses_no_rate(coach, server):
    start_with_strap(coach)
    beat(coach, [120] * 15)
    coach.kill()
    holder = sqlite3.connect(coach.writable / "Outbox.db", isolation_level=None)
    holder.execute("PRAGMA locking_mode=EXCLUSIVE")
    holder.execute("BEGIN EXCLUSIVE")
    try:
        coach.start()
        assert coach.screens() == [HOME, LIVE]
        report_strap(coach)
        beat(coach, [130] * 10)
        # Nothing goes that the device could not keep.
        assert len(server.requests("upload_course_hr/")) == 1
        time.sleep(2)
    finally:
        holder.close()
    time.sleep(1.5)
    coach.wait(1)
    coach.settle()
    assert not list(coach.writable.glob("Outbox.db.unreadable*"))
    assert "is damaged" not in coach.log() and "takes in its database" in coach.log()
    end_training(coach)
    coach.tap("确认结课")
    assert coach.screens() == [HOME]
    # Each rate once: those that the kill left in the database first, then those of the start that could not read it.
    assert stored_rates(server, 1) == [120] * 15 + [130] * 10
