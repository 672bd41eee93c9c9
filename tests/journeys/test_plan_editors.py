"""Preparing a course: its plan, its time, custom movements, and the training item pickers."""

import datetime

import pytest
from pickers import DATE_ANSWER, LIST_PICKER, open_picker, pick, pick_columns, pick_date
from tools.drive.client import centre

HOME, NEW_CLASS, CLASS_EDITOR, EDITOR, TIME, CHOOSER = 3, 145, 149, 150, 151, 154
REPORT, STUDENTS = 181, 182
CLASS_TIME_PICKER = 102


def day_of_demo(server):
    return server.call("get_course_info/", shop_id=1, course_id=1)["bespeak_begin_time"][:10]


def saved_plan(server, course_id):
    rows = server.call("get_course_info/", shop_id=1, course_id=course_id, with_movement=1)["movement_list"]
    return [(row["movement_name"], row["value"], row["repetition"], row["weight"]) for row in rows]


def saved_times(server, path):
    [request] = server.requests(path)
    return request["begin_time"], request["end_time"]


def pick_time(app, target, moment):
    params = open_picker(app, target, CLASS_TIME_PICKER)
    app.java(DATE_ANSWER, {"msgName": params["msgName"], "date": moment})
    return params


def first_card(app, name):
    """The buttons of that name on the topmost card: amount, sets, weight."""
    return sorted(app.nodes(name), key=lambda node: (-node["y"], node["x"]))[:3]


def shows_time(app, span):
    return any(text.endswith(span) for text in app.texts())


def test_a_new_course_is_planned_and_saved(coach, server):
    coach.open(EDITOR, "new")
    assert "李娜等4个学员" in coach.texts() and not coach.nodes("deleteClass")
    coach.tap("添加动作")
    for target in ["箭步蹲", "俯卧撑", "坐姿腿举", "俯卧撑", "核心", "平板支撑", "search"]:
        coach.tap(target)
    coach.type("哑铃")
    assert [text for text in coach.texts() if len(text) == 4 and "哑铃" in text] == ["哑铃弯举", "哑铃飞鸟", "哑铃推举"]
    for target in ["哑铃飞鸟", "cancel", "确认(4)"]:
        coach.tap(target)

    coach.tap(first_card(coach, "delete")[0])
    coach.tap(first_card(coach, "add")[0])
    coach.tap(first_card(coach, "reduce")[1])
    coach.back()
    assert "确定退出课程编辑吗？" in coach.texts()
    coach.tap("dialogRight")

    server.answer_next("add_course/", hold=True)
    for _ in range(2):
        coach.tap("save", settle=False)
        coach.wait(0.05)
    server.wait_for("add_course/")
    server.release()
    coach.settle()
    assert coach.screens() == [HOME]
    day = day_of_demo(server)
    assert saved_times(server, "add_course/") == (f"{day} 20:00:00", f"{day} 21:00:00")
    newest = max(row["course_id"] for row in server.call("get_course_list/", shop_id=1)["rows"])
    assert saved_plan(server, newest) == [("坐姿腿举", 16, 3, 50), ("平板支撑", 60, 4, 0), ("哑铃飞鸟", 12, 4, 5)]


def test_holding_repeats_a_step_but_scrolling_changes_nothing(coach, server):
    before = saved_plan(server, 1)
    coach.open(CLASS_EDITOR)
    amount, sets, weight = (centre(node) for node in first_card(coach, "add"))
    coach.drag(*amount, *amount, seconds=1.05)
    coach.drag(*sets, *sets, seconds=3)
    coach.drag(*weight, weight[0], weight[1] + 200, seconds=2)
    coach.tap("save")
    name, value, _, load = before[0]
    assert saved_plan(server, 1) == [(name, value + 6, 10, load), *before[1:]]


def test_the_end_follows_the_picked_begin(coach, server):
    day = day_of_demo(server)
    coach.open(EDITOR)
    coach.tap("时间")
    pick_time(coach, "begin", f"{day} 10:15")
    assert "11:00" in coach.texts(), "the next class cuts the hour short"
    bounds = pick_time(coach, "end", f"{day} 10:50")
    assert (bounds["minTime"], bounds["maxTime"]) == (f"{day} 10:45", f"{day} 11:00")
    coach.tap("save")
    assert shows_time(coach, "10:15-10:50")
    coach.tap("save")
    assert saved_times(server, "update_course/") == (f"{day} 10:15:00", f"{day} 10:50:00")


def test_a_discarded_time_is_not_saved(coach, server):
    day = day_of_demo(server)
    coach.open(TIME)
    pick_time(coach, "begin", f"{day} 22:30")
    assert "23:00" in coach.texts()
    coach.back()
    coach.tap("dialogLeft")
    coach.tap("save")
    assert saved_times(server, "update_course/") == (f"{day} 09:00:00", f"{day} 10:00:00")


def test_a_plan_that_failed_to_load_is_not_overwritten(coach, server):
    server.answer_next("get_course_info/", status=500)
    coach.open(EDITOR)
    coach.tap("save")
    assert coach.screens() == [HOME, EDITOR] and not server.requests("update_course/")


def test_the_card_of_a_lone_movement_scrolls_clear_of_the_buttons_below(coach):
    coach.open(EDITOR)
    for _ in range(3):
        coach.tap(first_card(coach, "delete")[0])
    assert len(coach.nodes("delete")) == 1

    coach.drag(375, 400, 375, 1000, seconds=2)
    [delete] = coach.nodes("delete")
    [card] = [node for node in coach.nodes("class_item") if node["y"] < delete["y"] < node["y"] + node["height"]]
    save = coach.nodes("save")[0]
    assert card["height"] == 364 and card["y"] >= save["y"] + save["height"], "the card is cut off by the buttons"
    sets = first_card(coach, "add")[1]
    assert sets["height"] == 112 and sets["y"] >= card["y"]
    coach.tap(sets)
    assert "4" in coach.texts()


def test_the_editor_leads_to_the_students_and_their_last_class(coach, server):
    coach.open(EDITOR)
    coach.tap("name")
    assert coach.screens()[-1] == STUDENTS and "李娜" in coach.texts()
    coach.back()
    coach.tap("上次课程")
    assert coach.screens()[-1] == REPORT
    assert server.requests("get_course_report/")[0]["course_id"] not in (0, 1)


def test_saving_closes_the_start_popup_below(coach):
    coach.open("StartCoursePop")
    coach.tap("edit")
    coach.tap("save")
    assert coach.screens() == [HOME]


def test_a_course_is_deleted_after_a_question(coach, server):
    coach.open(EDITOR)
    for answer in ["dialogRight", "dialogLeft"]:
        coach.tap("deleteClass")
        coach.tap(answer)
    assert [request["course_id"] for request in server.requests("del_course/")] == [1]
    assert coach.screens() == [HOME]


def test_a_custom_movement_joins_its_category(coach, server):
    coach.open(CHOOSER)
    coach.tap("核心")
    coach.tap("添加核心自定义动作")
    coach.fill("请输入动作名称", "桥")
    pick_columns(coach, "默认单组", "200|0")
    assert "请选择单组训练内容" in coach.texts()
    pick_columns(coach, "默认单组", "29|2")
    pick_columns(coach, "默认重量", "25|1")
    coach.tap("save")
    assert "名称应为2至10个字" in coach.texts()
    coach.fill("桥", "臀 桥")
    coach.tap("save")

    assert coach.screens() == [HOME, CHOOSER]
    assert coach.nodes("臀桥")[0]["y"] > coach.nodes("负重转体")[0]["y"]
    [sent] = server.requests("add_movement/")
    assert (sent["unit"], sent["default"], sent["max"], sent["interval"]) == ("秒", 30, 600, 5)
    assert (sent["weight_unit"], float(sent["default_weight"])) == ("磅", 12.5)


def test_leaving_the_chooser_takes_back_only_its_ticks(coach, server):
    before = saved_plan(server, 1)
    coach.open(EDITOR)
    coach.tap(first_card(coach, "delete")[0])
    for target in ["动作", "俯卧撑", "箭步蹲"]:
        coach.tap(target)
    assert "确认(5)" in coach.texts()
    coach.back()
    coach.tap("dialogLeft")
    coach.tap("save")
    assert saved_plan(server, 1) == before[1:]


@pytest.mark.parametrize("editor", [EDITOR, CLASS_EDITOR])
def test_an_unsaved_time_leaves_the_schedule_alone(coach, server, editor):
    day = day_of_demo(server)
    coach.open(editor)
    if editor == EDITOR:
        coach.tap("时间")
    pick_time(coach, "begin", f"{day} 06:30")
    if editor == EDITOR:
        coach.tap("save")
    coach.back()
    if editor == CLASS_EDITOR:
        coach.tap("dialogLeft")

    coach.open(CLASS_EDITOR, "empty")
    pick_date(coach, "date", day)
    assert open_picker(coach, "end", CLASS_TIME_PICKER)["maxTime"] > f"{day} 06:30", "no class begins then"


def test_the_class_editor_proposes_an_end_and_takes_a_date(coach, server):
    coach.open(CLASS_EDITOR, "new")
    day = str(datetime.date.fromisoformat(day_of_demo(server)) + datetime.timedelta(days=3))
    pick_date(coach, "date", day)
    coach.tap("save")
    assert saved_times(server, "add_course/") == (f"{day} 20:00:00", f"{day} 21:00:00")


def test_the_new_course_popup_sends_the_picked_times(coach, server):
    coach.open(NEW_CLASS)
    coach.tap("begin")
    coach.java(DATE_ANSWER, {"msgName": "UpdateClassDateBegin", "date": "2031-05-06 09:30"})
    last = min(coach.nodes("class_item"), key=lambda node: node["y"])
    coach.drag(600, centre(last)[1], 300, centre(last)[1])
    coach.tap(min(coach.nodes("delete"), key=lambda node: node["y"]))

    coach.drag(375, 160, 375, 700)
    for target in ["create", "胸部", "哑铃"]:
        coach.tap(target)
    assert "哑铃飞鸟" in coach.texts()
    coach.back()
    coach.tap("save")
    assert saved_times(server, "add_course/") == ("2031-05-06 09:30:00", "2031-05-06 10:30:00")
    assert len(server.requests("add_course/")[0]["movement_list"]) == 3
    assert coach.screens() == [HOME], "the server takes no class without students"


def test_the_item_picker_narrows_the_catalogue_and_starts_over(coach):
    coach.open("AddClassItemPop")
    for target in ["胸部", "杠铃", "核心", "腰腹", "徒手"]:
        coach.tap(target)
    assert {"平板支撑", "每组:60秒"} <= set(coach.texts())
    params = pick(coach, "default", "10秒")
    assert str(params["defIdx"]) == "11" and "每组10秒" in coach.texts()
    coach.scroll_to("强度:适中")
    coach.scroll_to("有氧", step=-400)
    coach.tap("有氧")
    coach.java(LIST_PICKER, {"msgName": params["msgName"], "select1": 1})
    assert {"请先选择训练动作", "每组--"} <= set(coach.texts())


def test_an_interval_of_zero_offers_no_amounts(coach, server):
    coach.open("AddClassMultItemPop")
    coach.tap("胸部")
    row = {"movement_id": 1, "movement_name": "静蹲", "unit": "秒", "max": 60, "default": 0, "interval": 0}
    row |= {"training_id": 1, "training_name": "力量"}
    server.answer_next("get_movement_list/", code=0, data={"rows": [row]})
    coach.tap("徒手")
    assert {"静蹲", "每组--"} <= set(coach.texts())


def test_an_armed_delete_button_can_be_cancelled(coach):
    coach.open("ClassCells")
    assert "(已过期)" in coach.texts() and not coach.nodes("cancel")
    coach.tap("delete")
    coach.tap("cancel")
    assert not coach.nodes("cancel")
