"""From the sign-in screen to the home screen, and back."""

from tools.drive.client import ACCOUNT_BOX, PASSWORD_BOX

LOGIN, LOAD_SHOP, HOME, SHOP_PICKER = 1, 2, 3, 101
BACK_KEY = 8


def shop_names(server):
    return [shop["shop_name"] for shop in server.call("get_shop_list/", limit=0, offset=0)["rows"]]


def test_bad_input_is_warned_of_and_not_sent(app, server):
    cases = [
        ("", "", "请输入手机号"),
        ("12345", "", "手机号格式不正确"),
        (server.account, "", "请输入密码"),
        (server.account, "onlyletters", "密码格式不正确"),
    ]
    warnings = {warning for _, _, warning in cases}
    phone_box, password_box = app.nodes(ACCOUNT_BOX)[0], app.nodes(PASSWORD_BOX)[0]
    for phone, password, warning in cases:
        app.fill(phone_box, phone)
        app.fill(password_box, password)
        app.tap("login")
        assert warnings & set(app.texts()) == {warning}
    assert server.requests("login/") == []


def test_refusal_stays_on_the_screen(app, server):
    app.sign_in(password="wrong123")
    assert app.screens() == [LOGIN]

    server.answer_next("login/", code=1201, msg="账号不存在")
    app.tap("login")
    assert "账号不存在" in app.texts()


def test_sign_in_ignores_blanks_and_survives_a_restart(app, server):
    account = server.account
    app.sign_in(account=f"{account[:3]} {account[3:7]} {account[7:]}")
    assert app.screens() == [HOME]
    assert shop_names(server)[0] in app.texts()

    app.restart()
    assert app.screens() == [HOME]
    assert len(server.requests("login/")) == 1
    assert server.password not in app.log()


def test_numbers_of_today_sign_in(app, server):
    colleague = server.client("13800000002")
    colleague.call("get_change_account_code/", password=server.password, new_account="19912345678")
    colleague.call("change_account/", new_account="19912345678", code=server.sms_code("19912345678"))
    app.sign_in(account="199 1234 5678")
    assert app.screens() == [HOME]
    assert server.requests("login/")[0]["account"] == "19912345678"


def test_reload_after_the_server_was_down(coach, server):
    server.stop()
    coach.restart()
    assert coach.screens() == [LOAD_SHOP]

    server.start()
    coach.tap("重新加载")
    assert coach.screens() == [HOME]


def test_garbage_in_place_of_the_shops_ends_in_the_offer_to_sign_out(coach, server):
    server.answer_next("get_shop_list/", body="<html>")
    coach.restart()
    coach.wait(15)
    coach.tap("退出登录")
    coach.tap("dialogRight")
    assert coach.screens() == [LOAD_SHOP]

    coach.tap("退出登录")
    coach.tap("dialogLeft")
    assert coach.screens() == [LOGIN]
    assert server.account in coach.texts()


def test_expired_session_returns_to_sign_in(coach, server):
    server.answer_next("get_shop_list/", code=1101, msg="登录已过期")
    coach.restart(until="登录已过期")
    coach.restart()
    assert coach.screens() == [LOGIN]


def test_shop_switch_is_remembered(coach, server):
    first, second = shop_names(server)
    coach.tap(first)
    coach.tap(min(coach.nodes(first), key=lambda node: node["y"]))
    coach.back()
    assert coach.screens() == [HOME, SHOP_PICKER]

    coach.tap(second)
    assert coach.screens() == [HOME]
    coach.restart()
    assert coach.nodes("MiddleButton")[0]["text"] == second


def test_a_single_shop_offers_no_choice(coach, server):
    rows = server.call("get_shop_list/", limit=0, offset=0)["rows"]
    server.answer_next("get_shop_list/", data={"rows": rows[:1]})
    coach.restart()
    coach.tap("MiddleButton")
    assert coach.screens() == [HOME]


def test_back_key_closes_a_dialog_then_a_pop_and_then_goes_to_java(coach, server):
    coach.open("HistoryInfoPop")
    coach.back()
    assert coach.screens() == [HOME]
    assert coach.messages(BACK_KEY) == []
    coach.back()
    assert len(coach.messages(BACK_KEY)) == 1

    server.answer_next("get_shop_list/", data={"rows": []})
    coach.restart(until="无店铺列表")
    coach.settle()
    coach.tap("退出登录")
    coach.back()
    assert coach.nodes("dialogLeft") == []
    assert coach.messages(BACK_KEY) == []
