"""The shop's reports by period, and a coach's figures."""

from sales import value_of

HOME, PERIODS, SALES, LESSONS, STAFF_LESSONS, ORDERS, HALF_YEAR, STATISTICS = 3, 105, 106, 107, 108, 109, 120, 177
INCOME_BY_STAFF, LESSONS_BY_STAFF = "get_shop_staff_income_by_date/", "get_shop_staff_course_by_date/"
LESSONS_BY_PACKAGE, ORDERS_BY_DATE = "get_shop_product_course_by_date/", "get_shop_order_income_by_date/"
PREVIOUS, NEXT = 0, 1


def step(app, arrow):
    app.tap(sorted(app.nodes("direction"), key=lambda node: node["x"])[arrow])


def figure(app, title):
    """The value in a report's figure row."""
    (row,) = app.nodes(title)
    middle = row["y"] + row["height"] / 2
    return next(
        node["text"]
        for node in app.nodes()
        if node["text"][:1].isdigit() and node["y"] < middle < node["y"] + node["height"]
    )


def asked(server, path):
    request = server.requests(path)[-1]
    return request.get("staff_id"), request["date_type"], request["date_value"]


def lessons_of(*staff):
    rows = [{"staff_id": id, "staff_nickname": name, "course_quantity": 2, "course_cost": 1.5} for id, name in staff]
    return {"staff_course_list": rows}


def test_from_the_periods_to_one_staff_members_orders_and_lessons(coach, server):
    month = server.call("get_shop_income_index/")[2]
    sellers = server.call(INCOME_BY_STAFF, date_type="month", date_value=0)["staff_order_list"]
    coaches = server.call(LESSONS_BY_STAFF, date_type="month", date_value=0)["staff_course_list"]
    before = server.call(INCOME_BY_STAFF, date_type="month", date_value=-1)
    total = f"{month['total_income']:.2f}"

    coach.open(PERIODS)
    assert f"销售额 {total}元" in coach.texts()
    coach.tap("月")
    assert "店铺报表(月)" in coach.texts() and figure(coach, "店铺总销售业绩") == total
    coach.tap("detail")
    assert asked(server, ORDERS_BY_DATE) == (0, "month", 0) and figure(coach, "总销售业绩") == total
    coach.back()

    coach.tap(coach.nodes("form_button")[-1])
    seller = sellers[-1]
    assert coach.screens() == [HOME, PERIODS, SALES, ORDERS]
    assert figure(coach, "总销售业绩") == f"{seller['order_income']:.2f}"
    assert {text for text in coach.texts() if "订单销售" in text} == {f"订单销售：{seller['staff_nickname']}"}
    coach.back()

    coach.tap("授课报表")
    assert figure(coach, "总授课时数") == str(server.call("get_shop_course_index/")[2]["total_course"])
    coach.tap(coach.nodes("form_button")[0])
    assert asked(server, LESSONS_BY_PACKAGE) == (coaches[0]["staff_id"], "month", 0)
    assert figure(coach, "总课消金额") == f"{coaches[0]['course_cost']:.2f}"
    coach.back()

    coach.tap("销售报表")
    step(coach, PREVIOUS)
    assert f"{before['begin_date']}到{before['end_date']}" in coach.texts()
    assert figure(coach, "店铺总销售业绩") == f"{sum(row['order_income'] for row in before['staff_order_list']):.2f}"

    server.answer_next(INCOME_BY_STAFF, code=5, msg="稍后再试")
    step(coach, PREVIOUS)
    coach.tap("detail")
    assert asked(server, ORDERS_BY_DATE) == (0, "month", -1), "the orders are those of the period that still shows"


def test_only_the_current_period_is_called_so(coach, server):
    cases = [
        ("日", "2019-03-05", "2019-03-05", "今天(2019-03-05)"),
        ("日", "2019-03-04", "2019-03-04", "2019-03-04"),
        ("周", "2019-03-04", "2019-03-10", "本周(2019-03-04到2019-03-10)"),
        ("周", "2019-03-11", "2019-03-17", "2019-03-11到2019-03-17"),
        ("月", "2019-03-01", "2019-03-31", "本月(2019-03-01到2019-03-31)"),
        ("月", "2018-03-01", "2018-03-31", "2018-03-01到2018-03-31"),
    ]
    coach.open(PERIODS, "lessons")
    for period, begin, end, title in cases:
        server.answer_next(LESSONS_BY_STAFF, data={"begin_date": begin, "end_date": end, "today_date": "2019-03-05"})
        coach.tap(period)
        assert coach.screens() == [HOME, PERIODS, LESSONS] and title in coach.texts()
        coach.back()


def test_arrows_go_round_the_complete_rows_of_the_staff_table(coach, server):
    server.answer_next(LESSONS_BY_STAFF, data=lessons_of((3, "甲"), (9, None), (2, "乙"), (1, "丙")))
    coach.open(LESSONS)
    assert (figure(coach, "总授课时数"), figure(coach, "总课消金额")) == ("6", "4.50")
    coach.tap(coach.nodes("form_button")[1])
    for arrow, name in ((NEXT, "丙"), (NEXT, "甲"), (PREVIOUS, "丙")):
        step(coach, arrow)
        assert {"甲", "乙", "丙"} & set(coach.texts()) == {name}
    assert [request["staff_id"] for request in server.requests(LESSONS_BY_PACKAGE)] == [2, 1, 3, 1]


def test_half_year_counts_one_to_one_and_group_lessons(coach, server):
    month = {"date": "2017-03-15", "private_course": 3, "group_course": 4, "trial_course": 5, "time_private_course": 9}
    server.answer_next("get_monthly_income_stat/", data={})
    server.answer_next("get_monthly_course_stat/", data={"rows": [month]})
    coach.open(HALF_YEAR)
    assert [value_of(coach, text) for text in ("当月总销售额", "当月总授课数", "体验课授课数")] == ["0", "7", "5"]
    coach.scroll_to("3月")


def test_month_statistics_leave_out_trials_and_waiting_orders(coach, server):
    orders = [
        {"product_name": name, "course_type_id": kind, "student_order_status": status, "total_price": 100.5}
        for name, kind, status in (("生效", 1, 1), ("待定", 1, 3), ("体验", 3, 1))
    ]
    lesson = {
        "course_begin_time": "2019-03-07 09:05:00",
        "course_end_time": "2019-03-07 10:00:00",
        "course_student_list": [{"course_unit_price": 80}, {"course_unit_price": 20.5}, {}],
    }
    lessons = [lesson | {"course_id": 1}, lesson | {"course_id": 2, "course_type_id": 3}, lesson]
    server.answer_next("get_student_order_list/", data={"rows": orders})
    coach.open_tab("我的")
    coach.tap("我的月报表")
    assert value_of(coach, "本月销售总额") == "100.50 元"
    assert {"生效", "待定", "体验"} & set(coach.texts()) == {"生效", "待定"}

    server.answer_next("get_course_list/", data={"rows": lessons})
    coach.tap("月授课")
    assert (value_of(coach, "本月授课总数"), value_of(coach, "本月课消金额")) == ("1 节", "100.50 元")
    assert {"3/7", "09:05-10:00"} <= set(coach.texts())


def test_large_amounts_keep_their_cents(coach, server):
    order = {"product_name": "年卡", "course_type_id": 4, "student_order_status": 1, "total_price": 199999.99}
    server.answer_next("get_student_order_list/", data={"rows": [order, order | {"total_price": 0.02}]})
    coach.open(STATISTICS)
    assert value_of(coach, "本月销售总额") == "200000.01 元"
    assert coach.texts().count("199999.99 元") == 1

    lesson = {"course_id": 1, "course_student_list": [{"course_unit_price": 150000.01}]}
    server.answer_next("get_course_list/", data={"rows": [lesson]})
    coach.tap("月授课")
    assert value_of(coach, "本月课消金额") == "150000.01 元" and coach.texts().count("150000.01 元") == 2
    coach.back()

    server.answer_next(ORDERS_BY_DATE, data={"order_list": [{"total_price": 150000.01}, {"total_price": 131072.01}]})
    coach.open(ORDERS)
    assert figure(coach, "总销售业绩") == "281072.02"
    assert {"(150000.01元)", "(131072.01元)"} <= set(coach.texts())


def test_late_reply_does_not_reach_the_other_tab(coach, server):
    server.answer_next("get_student_order_list/", hold=True)
    server.answer_next("get_course_list/", code=5, msg="稍后再试")
    coach.open(STATISTICS, until="本月销售总额")
    server.wait_for("get_student_order_list/")
    coach.wait(20)  # until the loading box has given up
    coach.tap("月授课", until="本月授课总数")
    server.release()
    coach.settle()
    assert not [text for text in coach.texts() if text.endswith("元")]
