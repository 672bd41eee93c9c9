"""The "me" tab, and the user's password, phone number, profile and gate code."""

import subprocess

import pytest
from account import HOME, LOGIN, PROFILE, SECURITY, assert_refused, avatar_colour, boxes, open_mine
from pickers import pick_date
from PIL import Image

from tools.drive.client import ACCOUNT_BOX, PASSWORD_BOX

CHOOSE_AVATAR, AVATAR_CHOSEN, FORCED_SIGN_OUT = 21, 10011, 10004
NEW_PASSWORD, NEW_PHONE = "fresh2024", "13712345678"
BAD_PHONE, BAD_CODE, DIFFERENT = "手机号格式不正确", "验证码格式不正确", "两次输入的密码不一致"
BAD_PASSWORD = "密码应为6至16位字母和数字的组合"
SIGNED_OUT_BOXES = ACCOUNT_BOX, "6位短信验证码", PASSWORD_BOX, "再次输入密码"


def assert_only_the_new_credentials_work(app, old, new):
    assert app.screens() == [LOGIN]
    for (account, password), screen in (old, LOGIN), (new, HOME):
        app.restart()
        app.fill((app.nodes(ACCOUNT_BOX) or [n for n in app.nodes() if n["text"].isdigit()])[0], account)
        app.fill(PASSWORD_BOX, password)
        app.tap("login")
        assert app.screens() == [screen]


def test_forgotten_password_is_reset_with_an_sms_code(app, server):
    app.tap("忘记密码")
    fields = phone, code, _, confirmation = boxes(app, *SIGNED_OUT_BOXES)
    app.tap("重置密码")
    assert "请输入手机号" not in app.texts()
    assert_refused(app, fields, "获取验证码", [([""], "请输入手机号"), (["13999999999"], "该手机号尚未注册")])

    app.fill(phone, server.account)
    app.tap("获取验证码")
    assert "获取验证码" not in app.texts()
    account, sms = server.account, server.sms_code()
    cases = [
        ([account, "12345"], BAD_CODE),
        ([account, sms, "onlyletters"], BAD_PASSWORD),
        ([account, sms, NEW_PASSWORD], "请输入新密码"),
        ([account, sms, NEW_PASSWORD, "other2024"], DIFFERENT),
    ]
    assert_refused(app, fields, "重置密码", cases)
    assert not server.requests("reset_password/")

    app.fill(confirmation, "fresh 2024")
    assert_refused(app, [code], "重置密码", [([f"{int(sms) ^ 1:06}"], "验证码错误")])
    app.fill(code, sms)
    app.tap("重置密码", until="修改成功")
    app.settle()
    assert_only_the_new_credentials_work(app, (account, server.password), (account, NEW_PASSWORD))


def test_password_is_changed(coach, server):
    open_mine(coach, "账号管理", "change_password")
    fields = boxes(coach, "请输入旧密码", "请输入新密码")
    old = server.password
    coach.fill(fields[0], "short")
    coach.tap("change")
    assert BAD_PASSWORD not in coach.texts()
    cases = [
        (["short", NEW_PASSWORD, NEW_PASSWORD], BAD_PASSWORD),
        ([old, ""], "请输入密码"),
        ([old, NEW_PASSWORD, "other2024"], DIFFERENT),
        ([old, old, old], "新密码不能与原密码相同"),
    ]
    assert_refused(coach, fields, "change", cases)
    assert not server.requests("update_password/")

    for field, text in zip(fields, ["wrong2024", NEW_PASSWORD, NEW_PASSWORD]):
        coach.fill(field, text)
    coach.tap("change", until="原密码错误")
    coach.settle()
    coach.fill(fields[0], old)
    coach.tap("change")
    assert_only_the_new_credentials_work(coach, (server.account, old), (server.account, NEW_PASSWORD))


def test_phone_number_is_changed(coach, server):
    open_mine(coach, "账号管理")
    assert server.account in coach.texts()
    coach.tap("修改手机号")
    password, phone, code = boxes(coach, "请填写密码", "请输入新手机号码", "请输入验证码")
    assert_refused(coach, [phone, password], "code", [(["137"], BAD_PHONE), ([NEW_PHONE], "请输入密码")])
    assert not server.requests("get_change_account_code/")
    assert_refused(coach, [phone, password], "code", [(["13800000002", server.password], "该手机号已被使用")])
    server.answer_next("get_change_account_code/", code=1201, msg="该账号已停用")
    assert_refused(coach, [phone], "code", [([NEW_PHONE], "该账号已停用")])

    coach.tap("code")
    assert_refused(coach, [code], "change", [(["1234567"], BAD_CODE)])
    assert not server.requests("change_account/")
    coach.fill(code, server.sms_code(NEW_PHONE))
    coach.tap("change", until="修改成功")
    coach.settle()
    assert_only_the_new_credentials_work(coach, (server.account, server.password), (NEW_PHONE, server.password))


def test_profile_is_edited_and_kept(coach, server):
    open_mine(coach, "name", "name")
    coach.tap("完成")
    (field,) = coach.nodes("陈志远")
    assert_refused(coach, [field], "完成", [([" 陈 "], "名称应为2至10个字")])
    coach.tap("DeleteTextBtn")
    coach.fill("请输入姓名", "陈 教练")
    coach.tap("完成")

    coach.tap("sex")
    for target in "SexBoy", "完成", "SexGirl", "完成", "birth":
        coach.tap(target)
    pick_date(coach, "birth", "1990-02-28")
    coach.tap("完成")
    assert server.requests("update_user/") == [{"nickname": "陈教练"}, {"sex": 2}, {"birthday": "1990-02-28"}]
    assert {"陈教练", "女", "1990-02-28"} <= set(coach.texts())

    coach.tap("head")
    picture = coach.writable / coach.messages(CHOOSE_AVATAR)[0]["params"]["avatar"]
    Image.new("RGB", (200, 200), "red").save(picture)
    coach.java(AVATAR_CHOSEN, picture)
    coach.back()
    assert "陈教练" in coach.texts() and avatar_colour(coach)[:3] == pytest.approx((255, 0, 0), abs=8)

    server.answer_all("get_user_info/", code=5, msg="")
    coach.restart()
    open_mine(coach)
    assert avatar_colour(coach)[:3] == pytest.approx((255, 0, 0), abs=8)
    coach.tap("userData")
    assert {"陈教练", "女", "1990-02-28"} <= set(coach.texts())


def test_a_name_typed_with_a_direction_mark_reaches_the_server_without_it(coach, server):
    open_mine(coach, "name", "name")
    (field,) = coach.nodes("陈志远")
    coach.fill(field, "\u202e练教陈\u200f")
    coach.tap("完成")
    assert server.requests("update_user/") == [{"nickname": "练教陈"}]


def test_a_colleagues_profile_ignores_taps(coach):
    coach.open(PROFILE, "colleague")
    for row in "head", "name", "sex", "birth":
        coach.tap(row)
    assert coach.screens() == [HOME, PROFILE] and not coach.messages(CHOOSE_AVATAR)


def test_tab_shows_the_figures_that_the_server_has(coach, server):
    server.answer_next("get_stat_info/", code=0, data={"order_data": {"this_month_order_income": 1234.5}})
    open_mine(coach)
    assert "1234.50" in coach.texts() and coach.texts().count("----") == 2
    coach.open_tab("学员")
    open_mine(coach)
    courses = server.call("get_stat_info/", shop_id=1, with_course=1)["course_data"]
    expected = {str(courses["this_month_finished_course"]), f"{courses['this_month_finished_course_cost']:.2f}"}
    assert expected <= set(coach.texts())


@pytest.mark.parametrize("leave", [lambda app: app.back(), lambda app: app.java(FORCED_SIGN_OUT)], ids=["back", "forced"])
def test_gate_code_can_be_scanned_and_leaves_no_file(coach, server, leave):
    open_mine(coach, "扫码进店")
    scanned = subprocess.run(["zbarimg", "--quiet", "--raw", coach.shot()], capture_output=True, text=True).stdout
    assert scanned.strip() == server.call("get_open_gate_code/", shop_id=1)["code"]
    assert list(coach.writable.glob("qrcode*"))
    leave(coach)
    assert not list(coach.writable.glob("qrcode*"))


def test_signing_out_asks_first(coach):
    coach.open("AccountManagerPop")
    for target in "个人资料", "LeftButton", "账号管理", "退出账号", "dialogRight":
        coach.tap(target)
    assert coach.screens()[-1] == SECURITY
    coach.tap("退出账号")
    coach.tap("dialogLeft")
    assert coach.screens() == [LOGIN]


def test_registration_form_checks_its_input(app, server):
    app.open("RegistLayer")
    fields = boxes(app, *SIGNED_OUT_BOXES)
    cases = [
        ([], BAD_PHONE),
        ([NEW_PHONE], BAD_CODE),
        ([NEW_PHONE, "123456"], BAD_PASSWORD),
        ([NEW_PHONE, "123456", NEW_PASSWORD], DIFFERENT),
    ]
    assert_refused(app, fields, "regist", cases)
    app.fill(fields[3], NEW_PASSWORD)
    app.tap("agree")
    app.tap("regist", until="请先阅读并同意用户协议")
    assert not server.requests()
