"""The user's shops and their managers."""

import pytest
from account import HOME, MANAGERS, SHOP_DETAIL, SHOP_EDITOR, SHOP_FIELDS, SHOPS, assert_refused, boxes, open_mine
from live_class import start_with_strap
from pickers import pick_region

REGION = "浙江省-杭州市-滨江区"


def add_shop(app, name):
    app.tap("add_shop")
    pick_region(app, REGION)
    for field, text in zip(SHOP_FIELDS, (name, "江南大道1号", "057188")):
        app.fill(field, text)
    app.tap("保存")


def test_shops_are_added_until_the_quota_is_used_and_one_is_switched_to(coach, server):
    open_mine(coach, "我的店铺")
    assert "剩余2个店铺添加" in coach.texts()
    add_shop(coach, "滨江店")
    assert "剩余1个店铺添加" in coach.texts()
    add_shop(coach, "十二个字" * 3)
    assert coach.screens() == [HOME, SHOPS] and not coach.nodes("add_shop")
    expected = {"shop_name": "滨江店", "shop_short_name": "滨江店", "shop_phone": "057188", "address": "江南大道1号"}
    expected |= {"province": "浙江省", "city": "杭州市", "district": "滨江区"}
    assert expected.items() <= server.requests("add_shop/")[0].items()

    coach.tap("滨江店")
    assert coach.texts().count("滨江店") == 2
    assert server.requests("get_stat_info/")[-1]["shop_id"] == 3
    coach.back()
    assert "滨江店" in coach.texts()
    coach.restart()
    assert "滨江店" in coach.texts()


def test_incomplete_shop_is_refused(coach, server):
    coach.open(SHOP_EDITOR)
    fields = boxes(coach, *SHOP_FIELDS)
    cases = [([], "请输入场馆名称"), (["店" * 13], "场馆名称超过了12个字"), (["滨江店"], "请选择场馆所在地区")]
    assert_refused(coach, fields, "保存", cases)
    pick_region(coach, REGION)
    assert_refused(coach, fields[1:], "保存", [([], "请输入场馆详细地址"), (["江南大道1号"], "请输入场馆联系方式")])
    assert not server.requests("add_shop/")


def test_no_switch_during_a_class(coach):
    start_with_strap(coach)
    coach.back()
    coach.tap("返回主页(不结课)")
    open_mine(coach, "我的店铺")
    coach.tap("青禾健身西湖店", until="上课期间,暂时不可切换店铺")
    assert coach.texts().count("青禾健身徐汇店") == 2
    coach.back()
    coach.tap("MiddleButton", until="上课期间,暂时不可切换店铺")
    assert coach.screens() == [HOME]


def test_first_shop_leads_to_the_home_screen(coach):
    coach.open("LoadShopLayer", "firstShop")
    add_shop(coach, "滨江店")
    assert coach.screens() == [HOME]


@pytest.mark.parametrize(
    "screen, variant, old, new, shown, sent",
    [
        ("SettingCoachNamePop", "shop", "青禾健身徐汇店", "旗舰店", "旗舰店", "shop_name"),
        ("AddShopPop", "address", "漕溪北路88号", "衡山路9号", "上海市-上海市-徐汇区-衡山路9号", "address"),
        ("AddShopPop", "phone", "13800001001", "02166", "02166", "shop_phone"),
    ],
)
def test_shop_page_follows_an_editor(coach, server, screen, variant, old, new, shown, sent):
    coach.open(screen, variant)
    coach.fill(old, new)
    coach.tap("RightButton")
    assert coach.screens()[-1] == SHOP_DETAIL and shown in coach.texts()
    assert server.requests("update_shop/")[0][sent] == new
    coach.back()
    coach.back()
    assert ("旗舰店" in coach.texts()) == (variant == "shop")


def test_manager_is_removed(coach, server):
    coach.open(SHOP_DETAIL)
    coach.tap("shop_address")
    assert {"店长1", "陈志远", "店长2", "林晓雯"} <= set(coach.texts())
    coach.tap("林晓雯")
    coach.tap("删除店长")
    assert server.requests("del_shop_manager/") == [{"shop_id": 1, "staff_id": 2}]
    assert coach.screens()[-1] == MANAGERS and "林晓雯" not in coach.texts()
    coach.tap("add_master")
    assert coach.screens()[-1] == 137
