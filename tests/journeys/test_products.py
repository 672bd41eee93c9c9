"""The manager's lists of the shop's products and orders."""

from pickers import pick
from sales import value_of

HOME, ORDERS, PRODUCTS, PRODUCT, SALE = 3, 110, 115, 116, 144


def test_product_is_added_edited_and_taken_off_sale(coach, server):
    coach.open("ShopLayer")
    coach.tap("productMgr")
    coach.tap("RightButton")
    boxes = [coach.nodes(hint)[0] for hint in ("填写课程名称", "每节课的最低价格（元）", "每节课的最高价格（元）")]
    name = "一二三四五六七八九十"
    cases = {
        "请填写课程名称": ("  ", "200", "200"),
        "课程名称不能超过10个字": (name + "课", "200", "200"),
        "请填写最低价格": (name, "", "200"),
        "请填写最高价格": (name, "200", ""),
        "最高价格不能小于最低价格": (name, "300", "200"),
    }
    for warning, values in cases.items():
        for box, value in zip(boxes, values):
            coach.fill(box, value)
        coach.tap("RightButton")
        assert cases.keys() & set(coach.texts()) == {warning}
    coach.fill(boxes[1], "200")
    pick(coach, "type", "任意可选")
    coach.tap("RightButton")
    (added,) = server.requests("add_product/")
    assert list(added.values()) == [1, name, 1, 200, 200, 2]

    coach.tap(name)
    coach.tap("RightButton")
    assert "任意可选" in coach.texts()
    coach.fill(name, "拉伸课")
    coach.tap("RightButton")
    assert coach.screens() == [HOME, PRODUCTS]
    assert coach.nodes("LeftButton")[0]["x"] >= 0, "the list has slid back into place"

    coach.tap("拉伸课")
    for title in ("课程下架", "课程上架", "课程下架"):
        coach.tap(title)
    assert [request["sale_status"] for request in server.requests("dispose_product/")] == [2, 1, 2]
    coach.back()
    assert "拉伸课（已下架）" in coach.texts()


def test_group_course_needs_no_device(coach, server):
    coach.open("ShopProductEditPop")
    coach.tap("团体课")
    assert "连接设备" not in coach.texts()
    for hint, value in (("填写课程名称", "瑜伽课"), ("每节课的最低价格（元）", "80"), ("每节课的最高价格（元）", "90")):
        coach.fill(hint, value)
    coach.tap("RightButton")
    (added,) = server.requests("add_product/")
    assert (added["course_type_id"], added["need_device"]) == (2, 0)


def test_prices_must_be_amounts(coach, server):
    coach.open("ShopProductEditPop")
    coach.fill("填写课程名称", "瑜伽课")
    boxes = [coach.nodes(hint)[0] for hint in ("每节课的最低价格（元）", "每节课的最高价格（元）")]
    for prices in (("1,000", "2000"), ("-80", "90"), ("80", "abc"), ("8.0.1", "90")):
        for box, price in zip(boxes, prices):
            coach.fill(box, price)
        coach.tap("RightButton")
        assert "请输入正确价格" in coach.texts()
    assert server.requests("add_product/") == []
    for box, price in zip(boxes, ("79.5", "90.")):
        coach.fill(box, price)
    coach.tap("RightButton")
    (added,) = server.requests("add_product/")
    assert (added["low_unit_price"], added["high_unit_price"]) == (79, 90)


def test_product_figures_are_cut_and_missing_ones_stay_blank(coach, server):
    figures = {"total_order_income": 1999.9, "female_student_ratio": 33.333}
    server.answer_next("get_product_info/", data={"statistic_data": figures})
    coach.open(PRODUCT)
    assert [value_of(coach, caption) for caption in ("总销售金额", "女生占比", "总计授课")] == ["1999", "33.3", "--"]


def test_waiting_order_is_confirmed_without_being_opened(coach, server):
    coach.open(ORDERS)
    waiting = len(coach.nodes("confirm"))
    coach.tap("confirm")
    assert coach.screens() == [HOME, ORDERS]
    coach.tap("dialogLeft")
    assert len(server.requests("confirm_student_order/")) == 1
    assert len(coach.nodes("confirm")) == waiting - 1

    coach.tap(coach.nodes("已确认")[0])
    assert coach.screens() == [HOME, ORDERS, SALE]
    assert value_of(coach, "课程总价").endswith(".00元")


def test_next_page_of_orders_joins_the_groups_without_repeating_a_row(coach, server):
    def order(number, date):
        return {"student_order_id": number, "product_name": f"课{number}", "purchase_date": date}

    path = "get_student_order_list/"
    server.answer_next(path, data={"rows": [order(1, "2018-05-02"), order(2, "2018-05-10")]})
    coach.open(ORDERS)
    server.answer_next(path, data={"rows": [order(1, "2018-05-02"), order(3, "2018-05-10")]})
    coach.drag(375, 300, 375, 1000, seconds=1)
    assert [(request["limit"], request["offset"]) for request in server.requests(path)] == [(20, 0), (20, 2)]
    shown = [text.split("(")[0] for text in coach.texts() if text.startswith(("课", "2018"))]
    assert shown == ["2018-05-10", "课2", "课3", "2018-05-02", "课1"]


def test_orders_page_past_twenty(coach, server):
    coach.open(ORDERS)
    for _ in range(12):
        coach.drag(375, 200, 375, 1100, seconds=1)
    assert [request["offset"] for request in server.requests("get_student_order_list/")][:3] == [0, 20, 40]
