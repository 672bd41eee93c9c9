"""The driver's own commands, on the sign-in and home screens."""

import json
import os
import subprocess

import pytest
from PIL import Image

from tools.devserver.control import DevServer
from tools.drive.client import ACCOUNT_BOX, DRIVER, PASSWORD_BOX, ROOT, App, DriverError, demos

LOGIN, HOME = 1, 3


def test_bad_commands_are_refused_and_the_app_goes_on(app):
    bad = [["fly"], ["tap"], ["tap", "nowhere"], ["tap", 1, "x"], ["wait", -1], ["date", "soon"], ["date", 1.5], ["type", "a"], ["open", 999], ["close"]]
    for words in bad + [["shot", "/no/such/folder/a.png"]]:
        with pytest.raises(DriverError, match=f"^{words[0]}"):
            app.command(*words)
    assert app.screens() == [LOGIN]


def test_typed_text_arrives_unchanged(app):
    text = "张 'a' \"b\" \\"
    app.fill(ACCOUNT_BOX, text)
    assert text in app.texts()


def test_a_text_is_tapped_also_without_its_spaces(app):
    """The sign-in button reads "登 录"; no other spacing of it is a name."""
    app.fill(ACCOUNT_BOX, app.server.account)
    app.fill(PASSWORD_BOX, app.server.password)
    with pytest.raises(DriverError, match="^tap"):
        app.tap("登  录")
    app.tap("登录")
    assert app.screens() == [HOME]


def test_the_first_screen_waits_for_neither_the_transfer_nor_the_image_library(server, tmp_path):
    """Each loads a dozen more libraries; only a transfer or a rare picture needs them."""
    late = ("libcurl", "libSDL2_image-2.0")
    with App(tmp_path / "app", server) as app:
        assert app.screens() == [LOGIN]
        assert not app.libraries() & set(late)
        app.sign_in()
        assert late[0] in app.libraries()


def test_without_libcurl_a_sign_in_is_told_of_a_failed_network_and_stays(server, tmp_path):
    """An empty file where the loader looks first stands for a library that is missing or damaged."""
    (tmp_path / "libraries").mkdir()
    (tmp_path / "libraries" / "libcurl.so.4").write_bytes(b"")
    app = App(tmp_path / "app", server)
    app.environment = {"LD_LIBRARY_PATH": str(tmp_path / "libraries")}
    with app:
        app.sign_in(until=NETWORK_FAILURE)
        assert app.screens() == [LOGIN]
    assert "libcurl.so.4 cannot be loaded" in app.log() and "Install the package libcurl4" in app.log()
    assert not server.requests("login/")


def snapshot(folder):
    return {path: (path.stat().st_mtime_ns, path.is_file() and path.read_bytes()) for path in folder.rglob("*")}


@pytest.mark.skipif(DRIVER.parent != ROOT / "build" / "sanitize", reason="./run knows only its own build folders")
def test_a_driver_session_keeps_out_of_the_users_state(tmp_path):
    """A class that the driver starts never shows in the user's app; and the build is up to date, so it is not
    announced."""
    users = tmp_path / "state" / "vantor"
    (users / "app").mkdir(parents=True)
    (users / "app" / "kept").write_text("the user's")
    before = snapshot(users)
    scratch = tmp_path / "scratch"
    scratch.mkdir()
    environment = {key: value for key, value in os.environ.items() if not key.startswith("VANTOR_")}
    environment |= {"XDG_STATE_HOME": str(tmp_path / "state"), "TMPDIR": str(scratch)}
    session = subprocess.run(
        [ROOT / "run", "--sanitize", "--drive"],
        input="open 10000\n",
        env=environment,
        capture_output=True,
        text=True,
        check=True,
    )
    assert json.loads(session.stdout.splitlines()[0]) == {"ok": True}
    assert snapshot(users) == before
    assert not list(scratch.iterdir()), "the session leaves its folder behind"
    assert "Building" not in session.stderr


def test_java_records_each_message_once(app):
    assert app.messages(4) == [{"id": 4, "code": 0, "params": {}}]
    app.back()
    assert [message["id"] for message in app.messages()] == [8]


def test_shot_has_the_size_of_the_screen(server, tmp_path):
    with App(tmp_path / "app", server, height=1624) as app:
        picture = Image.open(app.shot())
    assert picture.size == (750, 1624)
    assert len(picture.getcolors(1 << 24)) > 10


def test_signed_in_start_survives_a_kill(coach):
    coach.kill()
    coach.restart()
    assert coach.screens() == [HOME]


def test_malformed_setting_stops_the_launch(server, tmp_path, monkeypatch):
    monkeypatch.setattr(server.deployment, "salt", "short")
    with pytest.raises(DriverError, match="VANTOR_SIGN_SALT"):
        App(tmp_path / "app", server).start()


# A text of each entry of `demos()` that only that screen or sheet shows, in the demo studio on any day.
DEMO_SHOWS = {
    "Charts": "今日待上课程",
    "ClassCards": "燃脂小团课",
    "ClassCells": "授课教练：陈志远",
    "ClassModelPop": "版本信息",
    "ClassesDateGridLayer": "星期一",
    "ClassesListLayer": "已备课课程",
    "CourseListItemNode": "燃脂小团课",
    "LoadingBox": "加载中…",
    "MemberCells": "上课学员：张伟",
    "ModifyClassPop": "上课日期",
    "ModuleCells": "常用功能",
    "PackageCells": "购课学员：张伟",
    "ReportWidgets": "当月总销售额",
    "ShopIncomeReportListPop": "课程概览",
    "ShopLayer": "员工管理",
    "ShopSettingsLayer": "我的店铺",
    "StudentLayer": "白建国",
    "StudentListLayer": "已购课学员",
    "SystemPop": "版本信息",
    "TimeDetailNode": "运动时间占比",
    "Toast": "请先阅读并同意用户协议",
    "LoginLayer": "忘记密码",
    "LoadShopLayer": "店铺信息加载中...",
    "LoadShopLayer-firstShop": "当前店铺",
    "HomeLayer": "今日待上课程",
    "HomeLayer-me": "本月销售额",
    "ClassesLayer": "星期一",
    "SelectShopLayer": "青禾健身西湖店",
    "SelectCourseTimeLayer": "确认时间",
    "RegistLayer": "我已阅读并同意《用户协议》",
    "EmployeeListMgrLayer": "店长",
    "ShopReportListLayer": "销售额",
    "ShopReportListLayer-lessons": "总授课时",
    "SaleReportListLayer": "店铺总销售业绩",
    "CourseReportListLayer": "总授课时数",
    "CourseReportDetailLayer": "授课明细",
    "ShopOrderListLayer": "销售详情",
    "OrderListMgrLayer": "订单管理",
    "ShopListPop": "当前店铺",
    "ShopDetailPop": "场馆联系方式",
    "ShopMasterListPop": "添加店长",
    "AddShopPop": "添加新店铺",
    "AddShopPop-address": "上海市-上海市-徐汇区",
    "AddShopPop-phone": "场馆联系方式",
    "ShopProductListPop": "课程管理",
    "ShopProductDetailPop": "课程下架",
    "ShopProductEditPop": "每节课的最低价格（元）",
    "ShopProductEditPop-edit": "私教减脂课",
    "ShopCourseListPop": "我的场馆",
    "ShopCoachInfoPop": "员工详情",
    "CoachReportDetailLayer": "业绩报表",
    "ClassesLayerPop": "星期一",
    "ShopGridDateCoursrListLayer": "完成课程",
    "StudentListMgrLayer": "体验课学员",
    "ExperienceStudentListLayer": "体验学员",
    "StudentInfoPop": "本月出勤",
    "StudentInfoPop-no-data": "杨静",
    "StudentDetailInfoPop": "训练目标",
    "StudentDetailInfoPop-expired": "吴婷婷",
    "StudentDetailInfoPop-no-data": "尚未添加学员身体数据",
    "StudentProductListPop": "全部课程套餐",
    "StudentProductListPop-choosing": "全选",
    "StudentProductListPop-coach": "课程概览",
    "StudentProductListPop-idle": "解绑教练",
    "TransferProductLayer": "课程转移给",
    "StudentDataInfoPop": "身体数据",
    "StudentHistoryDataPop": "历史数据",
    "UserPhotoWallLayer": "身体相册",
    "StudentClassHistoryPop": "上课记录",
    "StudentProductDetailPop": "课程进度",
    "AddUserTargetStepFirstDisplayPop": "赠送课时",
    "UpdateInfoPop": "更新身体数据",
    "HistoryInfoPop": "历史记录",
    "AddUserPop": "添加学员",
    "AddUserPop-employee": "添加员工",
    "AddUserPop-manager": "添加店长",
    "AddStudentPop": "请输入手机号码",
    "AddStudentPop-employee": "员工类型",
    "AddStudentPop-trial": "请输入手机号",
    "AddUserDataPop": "获客渠道",
    "AddUserDataPop-employee": "王磊",
    "CoursesListLayer": "点击编辑新课程",
    "AddUserBodyPop": "请输入学员身高",
    "AddUserBodyPop-update": "165 cm",
    "AddUserTargetStepFirstPop": "购买课程",
    "AddUserTargetStepFirstPop-draft": "私教减脂课(36节)",
    "AddUserTargetStepFirstPop-next": "下一步",
    "AddUserTargetStepSecondPop": "请选择学员目标体重",
    "AddUserTargetStepSecondPop-update": "学员目标总分",
    "AddUserBuyCoursePop": "请选择课程名称",
    "AddUserBuyCoursePop-change": "训练目标",
    "AddUserBuyCoursePop-enrolment": "退出",
    "AddUserBuyCoursePop-order": "购买课时",
    "AddNewClassPop": "课程开始时间",
    "StartClassPop": "本次训练目标",
    "StartClassPop-strap": "张伟、刘洋",
    "StartCoursePop": "修改备课",
    "StartCoursePop-unplanned": "0 项",
    "StartClassDetailPop": "本次训练目标",
    "EditClassPop": "删除课程",
    "EditClassPop-empty": "选择上课课程",
    "EditClassPop-new": "燃脂小团课",
    "EditCoursePop": "删除",
    "EditCoursePop-new": "李娜等4个学员",
    "EditCourseTimePop": "课程时间",
    "AddClassItemPop": "选择训练动作",
    "AddClassMultItemPop": "选择训练动作",
    "AddClassTrainItemPop": "添加力量自定义动作",
    "SelectOneStudentLayer": "选择学员",
    "AddCustomMovmentPop": "自定义动作",
    "SelectProductLayer": "4位学员",
    "SelectProductLayer-member": "1位学员",
    "SelectStudentLayer": "选择学员",
    "GuideAddUserBodyPop": "请选择学员身高",
    "GuideAddUserBodyPop-update": "165 cm",
    "GuideAddUserBodyOptionalPop": "身体围度",
    "AddUserPhotoPop": "添加侧面",
    "AddUserPhotoPop-wizard": "添加背面",
    "GuideAddUserPhotoPop": "拍摄身体照片",
    "GuideAddUserTargetPop": "训练PAT目标值",
    "GuideAddStudentTargetPop": "训练PAT目标值",
    "UserInfoPop": "来源渠道",
    "SettingStudentChannelPop": "来源渠道",
    "SettingStudentRegistPop": "注册日期",
    "AccountManagerPop": "我的账号",
    "CoachInfoPop": "陈志远",
    "CoachInfoPop-colleague": "赵雅婷",
    "CoachInfoPop-manager": "删除店长",
    "SettingCoachNamePop": "更改姓名",
    "SettingCoachNamePop-shop": "场馆名称",
    "SettingCoachSexPop": "修改性别",
    "SettingCoachBirthPop": "修改生日",
    "AccountManagerSecondPop": "修改手机号",
    "ChangeCallphoneNumPop": "更换手机号",
    "ChangePasswordPop": "旧密码",
    "CoachMonStatisticsPop": "本月销售总额",
    "AddQRcodePop": "开门二维码",
    "ResetPasswordLayer": "找回密码",
    "ClassingListPop": "高抬腿",
    "ClassDetailPop": "课程报告",
    "ClassStudentListPop": "课程学员",
    "CoachInfoLayer": "本月新增学员",
    "ClassingPop": "/01:00:00",
    "DeviceLayer": "正在搜索蓝牙设备",
}
NETWORK_FAILURE = "网络连接失败，请稍后重试"


def demo_id(demo):
    return demo["name"] + (f"-{demo['variant']}" if demo["variant"] else "")


@pytest.mark.parametrize("demo", demos(), ids=demo_id)
def test_every_demo_opens_and_shows_its_own_content(coach, demo):
    coach.show(demo)
    texts = coach.texts()
    assert demo["screen"] in coach.screens() if demo["screen"] else coach.screens() == [HOME]
    assert any(DEMO_SHOWS[demo_id(demo)] in text for text in texts), texts
    assert NETWORK_FAILURE not in texts


def test_a_frozen_clock_fixes_the_day_of_the_studio_and_of_the_app(tmp_path):
    moment = "2031-07-09 08:30:00"
    with DevServer(tmp_path / "server", frozen=moment) as server, App(tmp_path / "app", server, clock=moment) as app:
        app.sign_in()
        assert {"今日课程(7月9日)", "09:00"} <= set(app.texts())
        assert server.call("get_open_gate_code/")["code"] == "0001" + "1".zfill(20)
