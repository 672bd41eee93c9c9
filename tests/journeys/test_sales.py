"""Selling a package, a member's packages and orders, and handing packages to another coach."""

import datetime

from pickers import pick, pick_columns, pick_date
from sales import confirm_sale, enter_price, fill_sale, value_of

HOME, PACKAGES, TRANSFER, PACKAGE, WIZARD_FORM, SALE, STATISTICS = 3, 127, 128, 133, 142, 144, 177
SELL = "add_student_order/"


def test_package_by_expiry_date_is_sold_and_shown_with_its_order(coach, server):
    expiry = f"{datetime.date.today().year + 2}-03-05"
    coach.open(STATISTICS)
    sold_before = float(value_of(coach, "本月销售总额").removesuffix("元"))
    coach.back()
    coach.open(PACKAGES)
    coach.tap("extendbtn")
    pick(coach, "购买课程名称", "私教包月卡")
    assert "购买课时" not in coach.texts()
    coach.tap("塑形")
    coach.tap("减脂")
    enter_price(coach, "2400", row="订单总价")
    coach.tap("courseBtn")
    assert "课程信息" not in coach.texts(), "the expiry date is still missing"
    pick_date(coach, "到期时间", expiry)
    pick(coach, "业绩归属", "陈志远")
    confirm_sale(coach)

    (sale,) = server.requests(SELL)
    assert "paid_course" not in sale
    assert (sale["student_id"], sale["product_id"], sale["seller_id"], sale["total_price"]) == (102, 6, 1, 2400)
    assert (sale["expiry_date"], sale["target_type_id_list"]) == (expiry, [3, 1])
    assert coach.screens() == [HOME, PACKAGES]
    assert coach.texts().count("私教减脂课") == 1

    coach.tap("私教包月卡")
    assert value_of(coach, "训练目标") == "减脂、塑形"
    coach.tap("(2400.00元)")
    assert coach.screens() == [HOME, PACKAGES, PACKAGE, SALE]
    assert (value_of(coach, "订单总价"), value_of(coach, "到期时间")) == ("2400.00元", expiry)
    coach.messages()
    for row in ("购买课程名称", "订单总价", "业绩归属"):
        coach.tap(row)
    assert coach.messages() == [] and not coach.nodes("inputConfirm") and not coach.nodes("courseBtn")

    coach.open(STATISTICS)
    assert coach.texts().count("2400.00 元") == 1
    assert float(value_of(coach, "本月销售总额").removesuffix("元")) == sold_before + 2400


def test_sale_goes_once_to_the_picked_one_of_two_namesakes(coach, server):
    staff = server.call("get_shop_staff_list/", limit=0, offset=0)["rows"]
    second = max(i for i, row in enumerate(staff) if row["staff_nickname"] == "王磊")
    coach.open(SALE)
    fill_sale(coach, lessons="3", price="99.5")
    pick(coach, "业绩归属", second)
    assert int(pick(coach, "业绩归属", len(staff))["defIdx"]) == second
    coach.tap("courseBtn")
    assert value_of(coach, "课程单价") == "33.00元"

    server.answer_next(SELL, hold=True)
    coach.tap("confirm", settle=False)
    coach.tap("confirm", settle=False)
    server.release()
    coach.settle()
    (sale,) = server.requests(SELL)
    assert (sale["seller_id"], sale["paid_course"], sale["total_price"]) == (staff[second]["staff_id"], 3, 99)


def test_price_that_is_no_amount_is_refused_and_the_box_stays(coach, server):
    coach.open(SALE)
    fill_sale(coach, price="1200.5")
    for bad in ("1,000", "-500", "abc", "1.2.3", "."):
        coach.tap("课程总价")
        coach.type(bad)
        coach.tap("inputConfirm", until="请输入正确价格")
        coach.settle()
        assert coach.nodes("inputConfirm"), "the box stays"
        coach.tap("inputCancel")
    assert value_of(coach, "课程总价") == "1200.5元"
    confirm_sale(coach)
    (sale,) = server.requests(SELL)
    assert sale["total_price"] == 1200


def test_reply_that_is_no_envelope_is_told_as_a_network_failure(coach, server):
    coach.open(SALE)
    fill_sale(coach)
    server.answer_next(SELL, body="<html><body>502 Bad Gateway</body></html>")
    confirm_sale(coach, until="网络连接失败，请稍后重试")
    coach.settle()
    coach.tap("cancel")
    assert "课程信息" not in coach.texts(), "the form takes touches again"
    assert coach.screens() == [HOME, SALE] and len(server.requests(SELL)) == 1


def test_another_package_starts_afresh_and_leaving_asks(coach):
    coach.open(SALE)
    fill_sale(coach)
    pick(coach, "购买课程名称", "私教塑形课")
    assert (value_of(coach, "购买课时"), value_of(coach, "课程总价")) == ("1节", "请输入课程总价")
    coach.tap("课程总价")
    coach.tap("inputConfirm", until="请输入正确价格")
    coach.settle()
    coach.tap("inputCancel")
    enter_price(coach, "100")
    coach.tap("courseBtn")
    assert "课程信息" not in coach.texts(), "the target is no longer chosen"
    coach.back()
    coach.tap("dialogLeft")
    assert coach.screens() == [HOME]


def test_nothing_is_sold_without_packages_or_without_a_seller(coach, server):
    server.answer_next("get_product_list/", data={"rows": []})
    coach.open(SALE)
    assert "店铺暂无课程" in coach.texts()
    coach.back()

    server.answer_next("get_shop_staff_list/", data={"rows": []})
    coach.open(SALE)
    fill_sale(coach)
    coach.tap("业绩归属", until="暂无人员可选")
    coach.settle()
    confirm_sale(coach)
    assert server.requests(SELL) == [] and "课程信息" in coach.texts()


def test_order_is_changed_under_its_own_name(coach, server):
    order = {"student_order_id": 2, "product_name": "旧课程", "course_type_id": 1, "seller_id": 2, "payment_type_id": 99}
    server.answer_next("get_student_order_list/", times=2, data={"rows": [order]})
    coach.open(SALE, "order")
    assert value_of(coach, "业绩归属") == "林晓雯"
    assert "现金" not in coach.texts()
    coach.back()

    coach.open(SALE, "change")
    coach.tap("减脂")
    coach.tap("courseBtn")
    assert (value_of(coach, "课程名称"), value_of(coach, "课程单价")) == ("旧课程", "0.00元")
    coach.tap("cancel")
    pick(coach, "购买课时", "30")
    pick_date(coach, "购买时间", "2020-01-02")
    coach.drag(375, 400, 375, 800)
    pick(coach, "付款方式", "现金")
    confirm_sale(coach)
    (change,) = server.requests("update_student_order/")
    assert (change["student_order_id"], change["paid_course"], change["seller_id"]) == (2, 30, 2)
    assert coach.screens() == [HOME]


def test_only_a_package_whose_day_is_past_is_marked_as_expired(coach, server):
    dates = ["2001-01-01 00:00:00", "2099-01-01 00:00:00", ""]
    rows = [{"student_product_id": i + 1, "expiry_date": date} for i, date in enumerate(dates)]
    server.answer_next("get_student_product_list/", data={"rows": rows + [{"product_name": "没有编号"}]})
    coach.open(PACKAGES)
    shown = [text for text in coach.texts() if "期" in text or text == "没有编号"]
    assert shown == ["2001-1-1到期", "(已过期)", "2099-1-1到期", "无到期时间"]


def test_coach_can_be_unbound_once_all_packages_are_transferred(coach, server):
    coach.open(PACKAGES, "coach")
    assert not coach.nodes("delete") and not coach.nodes("extendbtn")
    coach.back()

    coach.open(PACKAGES, "choosing")
    coach.tap("SelectAll")
    coach.tap("SelectAll")
    assert not coach.nodes("transfer")
    coach.tap("场馆年卡")
    assert "已选择1套课程" in coach.texts()
    coach.tap("SelectAll")
    coach.tap("transfer")
    coach.tap("林晓雯")
    coach.tap("dialogRight")
    assert coach.screens() == [HOME, PACKAGES, TRANSFER]
    coach.tap("赵雅婷")
    coach.tap("dialogLeft")
    (transfer,) = server.requests("transfer_student_product/")
    assert transfer["to_coach_id"] == 5 and {15, 16} <= set(transfer["student_product_id_list"])

    assert coach.screens() == [HOME, PACKAGES] and not coach.nodes("SelectAll")
    coach.tap("delete")
    coach.tap("dialogLeft")
    assert server.requests("unbind_staff/")[0]["staff_id"] == 3
    assert coach.screens() == [HOME]


def test_wizard_form_computes_the_total_and_sends_nothing(coach, server):
    coach.open(WIZARD_FORM)
    assert (value_of(coach, "课程单价"), value_of(coach, "业绩归属")) == ("400元/节", "陈志远")
    pick_columns(coach, "课程名称/课时数", "1|11")
    for bad in ("1", "9|0", "0|500"):
        pick_columns(coach, "课程名称/课时数", bad)
    assert (value_of(coach, "课程名称/课时数"), value_of(coach, "总价:")) == ("私教塑形课(12节)", "3960元")
    pick(coach, "课程单价", "300元/节")
    assert value_of(coach, "总价:") == "3600元"
    coach.tap("团体课")
    assert value_of(coach, "课程名称/课时数") == "燃脂小团课(1节)"
    coach.tap("save")
    assert coach.screens() == [HOME] and server.requests(SELL) == []

    server.answer_next("get_payment_type_list/", data={"rows": []})
    coach.open(WIZARD_FORM)
    coach.tap("save")
    assert coach.screens() == [HOME, WIZARD_FORM]
