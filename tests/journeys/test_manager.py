"""The manager's tabs and the staff."""

from sales import value_of

HOME, STAFF, SHOPS, STAFF_PAGE, COURSES, MEMBERS, PACKAGES = 3, 104, 111, 119, 121, 123, 127
PROFILE, ACCOUNT, CARD = 170, 174, 184


def test_tab_shows_the_latest_orders_and_the_months_figures(coach, server):
    def tips():
        return [text.strip() for text in coach.texts() if "确认: " in text or "暂无订单" in text]

    order = {"student_nickname": "马超", "product_name": "年卡", "total_price": 9.5, "student_order_status": 3}
    server.answer_next("get_student_order_list/", data={"rows": [order, order | {"student_order_status": 1}]})
    coach.open("ShopLayer")
    assert tips() == ["待确认: 马超购买年卡，支付9.50元", "已确认: 马超购买年卡，支付9.50元"]
    assert "本月销售收入" in coach.texts() and len(coach.nodes("bar")) > 1

    server.answer_next("get_student_order_list/", data={})
    month = {"date": "2017-03-15", "private_course": 3, "trial_course": 5, "time_venues_course": 9}
    server.answer_next("get_monthly_course_stat/", data={"rows": [month]})
    coach.tap("本月授课")
    assert tips() == ["暂无订单信息"]
    assert {"本月消耗课时", "3月", "12"} <= set(coach.texts()) and not coach.nodes("IncomeReport")

    coach.tap("tipMsg")
    coach.tap("confirm")
    coach.tap("dialogLeft")
    coach.back()
    assert len(tips()) == 2, "a confirmation reloads them"

    coach.drag(375, 500, 375, 100, seconds=1)
    assert len(server.requests("get_monthly_course_stat/")) == 2 and len(coach.nodes("CourseReport")) == 1


def test_manager_role_is_given_and_taken(coach, server):
    coach.open("ShopLayer")
    coach.tap("employeeMgr")
    managers = coach.texts().count("店长")
    coach.tap("赵雅婷")
    server.answer_next("add_shop_manager/", code=5, msg="稍后再试")
    coach.tap("设为店长")
    coach.tap("设为店长")
    coach.back()
    assert coach.texts().count("店长") == managers + 1

    coach.tap("赵雅婷")
    coach.tap("取消店长")
    assert "设为店长" in coach.texts()
    coach.back()
    assert coach.texts().count("店长") == managers
    assert server.requests("add_shop_manager/")[-1:] == server.requests("del_shop_manager/") == [{"shop_id": 1, "staff_id": 5}]


def test_staff_page_leads_to_what_belongs_to_that_person(coach, server):
    figures = {"order_data": {"total_order_income": 12.5}, "course_data": {"total_finished_course": 7}}
    server.answer_next("get_staff_info/", data=figures)
    coach.open(STAFF)
    coach.tap("林晓雯")
    assert [value_of(coach, caption) for caption in ("学员总数", "销售总额", "授课总数")] == ["--", "12.50", "7"]

    for button, screen, path, key in (
        ("RightButton", PACKAGES, "get_student_product_list/", "coach_id"),
        ("coach_student", MEMBERS, "get_student_list/", "staff_id"),
    ):
        coach.tap(button)
        assert coach.screens() == [HOME, STAFF, STAFF_PAGE, screen]
        assert server.requests(path)[-1][key] == 2
        coach.back()
    coach.tap("uinfo")
    coach.tap("林晓雯")
    assert coach.screens()[-1] == PROFILE, "somebody else's name cannot be edited"
    coach.back()
    coach.tap("coach_course")
    assert coach.screens()[-1] == COURSES
    coach.tap(coach.nodes("LeftButton")[-1])
    assert coach.screens()[-1] == STAFF_PAGE
    coach.back()
    coach.tap("RightButton")
    assert {"员工类型", "员工手机"} <= set(coach.texts())


def test_own_tab_follows_the_profile_and_leads_to_shops_and_account(coach):
    coach.open("ShopSettingsLayer")
    coach.tap("更新资料")
    coach.tap("陈志远")
    coach.fill("陈志远", "陈店长")
    coach.tap("RightButton")
    coach.back()
    assert coach.screens() == [HOME] and "陈店长" in coach.texts()
    for row, screen in (("我的店铺", SHOPS), ("账号管理", ACCOUNT)):
        coach.tap(row)
        assert coach.screens() == [HOME, screen]
        coach.back()


def test_card_shows_the_figures_that_came(coach, server):
    server.answer_next("get_stat_info/", data={"order_data": {"order_income": 12.5}})
    coach.open(CARD)
    assert {"陈志远", server.account} <= set(coach.texts())
    assert (value_of(coach, "本月课程销售额"), value_of(coach, "本月授课")) == ("12.50", "--")
    coach.back()
    assert coach.screens() == [HOME]


def test_screens_without_an_entry_show_their_content_and_close(coach):
    pops = {
        "EmployeeListMgrLayer": "赵雅婷",
        "SaleReportListLayer": "销售收入(元)",
        "CoachReportDetailLayer": "私教销售额",
        "ShopCourseListPop": "6:00",
    }
    for screen, text in pops.items():
        coach.open(screen)
        assert text in coach.texts()
        coach.tap("LeftButton")
        assert coach.screens() == [HOME]

    without_number = {"ShopIncomeReportListPop": "课程概览", "ClassModelPop": "应用版本", "SystemPop": "应用版本"}
    for screen, text in without_number.items():
        coach.open(screen)
        assert text in coach.texts()
        coach.close()
        assert text not in coach.texts()
