"""The development server's own checks, its state, and the controls on which other tests rely."""

import hashlib
import json
from concurrent.futures import ThreadPoolExecutor
from datetime import date

import pytest

from tools.devserver import dates
from tools.devserver.call import pick
from tools.devserver.control import Client, DevServer, Refused
from tools.devserver.refusal import Code

COACH, OTHER_SHOPS_COACH = "13800000003", "13800000006"
NEW_NUMBER = "15012345678"


@pytest.fixture
def server(tmp_path):
    with DevServer(tmp_path) as running:
        yield running


def refusal(client, path, **members):
    with pytest.raises(Refused) as caught:
        client.call(path, **members)
    return caught.value.code


def post(server, path, body):
    return json.loads(server.http("POST", path, body.encode())[1])


def test_signature_covers_the_values_as_the_client_printed_them(server):
    token = server.client().token
    texts = sorted(text.encode() for text in [server.deployment.salt, token, '小"陈', '[{"w":1e21}]', "2.50", ""])
    sign = hashlib.md5(b"&".join(texts)).hexdigest()
    body = f'{{"token":"{token}","nickname":"小\\"陈","a":[{{"w":1e21}}],"b":2.50,"c":"","d":null,"sign":"{sign}"}}'

    assert post(server, "update_user/", body)["code"] == 0
    for tampered in (body.replace("小", "老"), body.replace("2.50", "2.5"), body[:-1], "[]", ""):
        assert post(server, "update_user/", tampered)["code"] == Code.BAD_SIGNATURE
    assert [request.signature_ok for request in server.requests()] == [True] + [False] * 5
    assert server.call("get_user_info/")["nickname"] == '小"陈'


def test_tokens_end_with_a_sign_out_or_a_password_reset(server):
    leaving, staying, nobody = server.client(), server.client(), Client(server, "made-up")
    leaving.call("logout/")
    assert refusal(leaving, "get_user_info/") == refusal(nobody, "get_user_info/") == Code.BAD_TOKEN
    staying.call("get_user_info/")

    nobody.call("get_reset_password_code/", account=server.account)
    reset = {"account": server.account, "password": "another1", "code": server.sms_code()}
    assert refusal(nobody, "reset_password/", **reset | {"account": COACH}) == Code.BAD_SMS_CODE
    nobody.call("reset_password/", **reset)
    assert refusal(nobody, "reset_password/", **reset) == Code.BAD_SMS_CODE
    assert refusal(staying, "get_user_info/") == Code.BAD_TOKEN
    assert refusal(nobody, "login/", account=server.account, password=server.password) == Code.BAD_ACCOUNT
    server.client(password="another1")


def test_shops_are_closed_to_outsiders_and_management_to_coaches(server):
    outsider, coach = server.client(OTHER_SHOPS_COACH), server.client(COACH)
    for path in ("get_student_list/", "get_course_list/", "get_shop_income_index/", "get_open_gate_code/"):
        assert refusal(outsider, path) == Code.FORBIDDEN
    first_shops = {"student_id": 101, "course_id": 1, "product_id": 1, "staff_id": 3}
    for path in ("get_student_info/", "get_course_report/", "get_product_info/", "get_staff_info/"):
        assert refusal(outsider, path, shop_id=2, **first_shops) == Code.NOT_FOUND
    for path in ("add_shop_manager/", "dispose_product/", "update_shop/", "del_course/"):
        assert refusal(coach, path, staff_id=3, product_id=1, sale_status=2, course_id=1) == Code.FORBIDDEN
    assert server.download(server.url + "pictures/../sign-salt") is None


def test_sessions_data_and_picture_urls_survive_a_restart(server):
    photo = b"\xff\xd8\r\n--photo\r\n"
    url = server.call("upload_student_body_photo/", student_id=101, files={"side": photo})["side"]
    server.stop()
    server.start()

    days = server.call("get_student_body_photo_list/", student_id=101)["rows"]
    assert days[0] == {"upload_date": dates.today(), "side_url": url}
    assert len(days) == 13
    assert server.download(url) == photo


def test_a_new_member_goes_from_enrolment_to_the_reports(server):
    coach, today = server.client("13800000005"), dates.today()
    coach.call("get_student_bind_code/", student_account=NEW_NUMBER)
    bound = coach.call("bind_student/", student_account=NEW_NUMBER, code=server.sms_code())
    student = {"student_id": bound["student_id"]}
    coach.call("update_student/", **student, nickname="陆远", sex=1, birthday="1990-1-5", source_id=2)
    terms = {"paid_course": 4, "total_price": 1200, "payment_type_id": 1, "seller_id": 5, "target_type_id_list": [2]}
    sale = coach.call("add_student_order/", **student, product_id=1, **terms)
    booking = {
        "begin_time": f"{today} 10:00:00",
        "end_time": f"{today} 11:00:00",
        "student_list": [student | {"student_product_id": sale["student_product_id"]}],
        "movement_list": [{"movement_id": 1, "value": 10, "repetition": 2, "weight": 20.0}],
    }
    coach.call("record_student_body/", **student, height=180, weight="80.5", bfr="20.0")
    coach.call("update_student_target/", **student, target_weight="75.0", target_bfr="18.0")
    assert refusal(coach, "add_course/", **booking) == Code.INVALID
    server.call("confirm_student_order/", student_order_id=sale["student_order_id"])

    course = coach.call("add_course/", **booking)
    coach.call("start_course/", **course)
    for phase, samples in ((1, "100_120"), (1, "130"), (2, "90")):
        coach.call("upload_course_hr/", **course, **student, data_type=phase, interval=1000, hr_data=samples)
    done = coach.call("get_course_info/", **course, with_movement=1)["movement_list"]
    for _ in range(2):
        coach.call("finish_course/", **course, completion_list=[student | {"movement_list": done}])

    assert coach.call("get_course_report/", **course)["student_list"][0]["exercise_hr"] == [[100, 120, 130], [90]]
    (row,) = coach.call("get_student_list/", staff_id=5, student_status=4)["rows"]
    assert (row["nickname"], row["total_course"], row["finished_course"]) == ("陆远", 4, 1)
    assert coach.call("get_student_info/", **student, with_target=1)["target"]["get_score"] == 10
    figures = coach.call("get_stat_info/", with_order=1, with_course=1)
    assert figures["order_data"]["this_month_order_income"] == 1200
    assert figures["course_data"]["this_month_finished_course_cost"] == 300


def test_a_refused_change_leaves_nothing_behind(server):
    def class_one():
        return server.call("get_course_info/", course_id=1, with_movement=1, with_student=1)

    before = class_one()
    change = {"course_id": 1, "begin_time": "2030-01-01 10:00:00", "end_time": "2030-01-01 11:00:00"}
    change["student_list"] = [{"student_id": 102, "student_product_id": 2}]
    assert refusal(server, "update_course/", **change, movement_list=[{"movement_id": 999}]) == Code.NOT_FOUND
    assert class_one() == before

    server.call("update_course/", **change)
    assert [student["student_id"] for student in class_one()["student_list"]] == [102]


@pytest.mark.parametrize(
    "change, code", [("deleted", Code.NOT_FOUND), ("replanned", Code.INVALID), ("reseated", Code.NOT_FOUND)]
)
def test_the_end_of_a_class_changed_since_it_started_is_refused(server, change, code):
    course = {"course_id": 1}
    before = server.call("get_course_info/", **course, with_movement=1, with_student=1)
    done = [pick(row, "course_movement_id", "value", "repetition", "weight") for row in before["movement_list"]]
    server.call("start_course/", **course)
    if change == "deleted":
        server.call("del_course/", **course)
    else:
        again = [pick(row, "movement_id", "value", "repetition", "weight") for row in before["movement_list"]]
        seats = [{"student_id": 102, "student_product_id": 2}] if change == "reseated" else []
        times = {"begin_time": before["bespeak_begin_time"], "end_time": before["bespeak_end_time"]}
        server.call("update_course/", **course, **times, movement_list=again if change == "replanned" else [],
                    student_list=seats)
    ended = {"completion_list": [{"student_id": 101, "movement_list": done if change == "replanned" else []}]}
    assert refusal(server, "finish_course/", **course, **ended) == code
    if change != "deleted":
        assert server.call("get_course_info/", **course)["course_status"] == 1


TRIAL, WAITING = 3, 3
COUNTED_KINDS = ("private", "group", "time_venues", "time_private")


def counted(rows):
    """What the app itself sums: trial packages count in no total."""
    return [row for row in rows if row["course_type_id"] != TRIAL]


def by_kinds(row, figure):
    return sum(row[f"{kind}_{figure}"] for kind in COUNTED_KINDS)


@pytest.fixture
def trial_today(server):
    """A trial package sold and a trial class held today, so that each total has one to leave out."""
    sale = {"paid_course": 1, "total_price": 100, "payment_type_id": 1, "seller_id": 1}
    server.call("add_student_order/", student_id=113, product_id=4, **sale)
    member = {"student_id": 111}
    server.call("record_student_body/", **member, height=170, weight="60.0", bfr="22.0")
    server.call("update_student_target/", **member, target_weight="58.0", target_bfr="20.0")
    day = dates.today()
    course = server.call(
        "add_course/",
        begin_time=f"{day} 08:00:00",
        end_time=f"{day} 09:00:00",
        student_list=[member | {"student_product_id": 17}],
    )
    server.call("start_course/", **course)
    server.call("finish_course/", **course, completion_list=[member | {"movement_list": []}])


def test_reports_agree_with_the_lists(server, trial_today):
    orders = server.call("get_student_order_list/", time_type=3, status=1)["rows"]
    assert any(order["course_type_id"] == TRIAL for order in orders)
    month = {"date_type": "month", "date_value": 0}
    by_staff = server.call("get_shop_staff_income_by_date/", **month)["staff_order_list"]
    listed = server.call("get_shop_order_income_by_date/", **month)["order_list"]
    by_kind = server.call("get_monthly_income_stat/", limit=6)["rows"][-1]
    assert by_kind["date"] == dates.period("month").first
    total = server.call("get_shop_income_index/")[-1]["total_income"]
    assert 0 < total == sum(order["total_price"] for order in counted(orders)) == by_kinds(by_kind, "order_income")
    assert total == sum(row["order_income"] for row in by_staff) == sum(order["total_price"] for order in listed)

    classes = counted(server.call("get_course_list/", time_type=3, course_status=2)["rows"])
    by_product = server.call("get_shop_product_course_by_date/", staff_id=1, **month)["course_info_list"]
    assert 0 < len(classes) == sum(row["course_quantity"] for row in by_product)
    lessons = server.call("get_shop_course_index/")[-1]["total_course"]
    by_coach = server.call("get_shop_staff_course_by_date/", **month)["staff_course_list"]
    by_kind = server.call("get_monthly_course_stat/", limit=6)["rows"][-1]
    assert lessons == sum(row["course_quantity"] for row in by_coach) == by_kinds(by_kind, "course")


def test_a_coachs_month_reads_the_same_on_every_screen(server, trial_today):
    """The coach's card, the me tab and the month statistics, which sums the coach's own lists."""
    orders = server.call("get_student_order_list/", seller_id=1, time_type=3, time_value=0)["rows"]
    sales = sum(order["total_price"] for order in counted(orders) if order["student_order_status"] != WAITING)
    classes = counted(server.call("get_course_list/", course_status=2, with_student=1, time_type=3)["rows"])
    value = sum(student["course_unit_price"] for course in classes for student in course["course_student_list"])

    for figures in (
        server.call("get_stat_info/", with_order=1, with_course=1),
        server.call("get_staff_info/", staff_id=1, with_order=1, with_course=1),
    ):
        assert 0 < figures["order_data"]["this_month_order_income"] == sales
        assert figures["course_data"]["this_month_finished_course"] == len(classes)
        assert figures["course_data"]["this_month_finished_course_cost"] == pytest.approx(value)
    assert server.call("get_stat_info/", with_order=1)["order_data"]["order_income"] == sales


@pytest.mark.parametrize(
    "kind, step, day, expected",
    [
        ("week", 0, date(2024, 3, 3), ("2024-02-26", "2024-03-03")),
        ("week", 1, date(2024, 12, 23), ("2024-12-30", "2025-01-05")),
        ("month", -1, date(2024, 3, 31), ("2024-02-01", "2024-02-29")),
        ("month", -1, date(2024, 1, 1), ("2023-12-01", "2023-12-31")),
    ],
)
def test_periods(kind, step, day, expected):
    assert dates.period(kind, step, day) == expected


def test_controls_tamper_with_the_apps_requests_only(server):
    server.answer_all("*", status=500)
    server.answer_next("a/", code=1101, msg="过期")
    server.answer_next("a/", data=[1], hold=True)
    server.answer_next("a/", drop=True)
    server.call("get_user_info/")

    assert post(server, "a/", '{"z":1.0,"y":"1"}') == {"code": 1101, "msg": "过期"}
    with ThreadPoolExecutor() as pool:
        held = pool.submit(post, server, "a/", "{}")
        first, _ = server.wait_for("a/", count=2)
        assert not held.done()
        server.release()
        assert held.result()["data"] == [1]
    with pytest.raises(ConnectionError):
        post(server, "a/", "{}")
    assert server.http("POST", "a/", "{}") == (500, b"")
    assert repr(list(first.items())) == "[('z', 1.0), ('y', '1')]"


def test_hostile_mode_repeats_with_its_seed(server):
    def replies(seed):
        server.hostile(seed)
        return [server.http("POST", "a/", "{}") for _ in range(40)]

    assert replies(1) == replies(1) != replies(2)


def test_controls_need_their_option(tmp_path):
    with DevServer(tmp_path, test_controls=False) as plain:
        assert post(plain, "_test/sms_code", "{}")["code"] == Code.BAD_SIGNATURE


def test_an_upload_sent_again_after_its_reply_was_lost_counts_once(server):
    batch = {"course_id": 1, "student_id": 101, "data_type": 1, "interval": 1000, "hr_data": "130_140"}
    first = server.call("upload_course_hr/", **batch, begin_time=1000, end_time=1001)
    assert server.call("upload_course_hr/", **batch, begin_time=1000, end_time=1001) == first
    later = server.call("upload_course_hr/", **batch, begin_time=1002, end_time=1003)
    assert later["burned_calorie"] == 2 * first["burned_calorie"] > 0
    [student] = server.call("get_course_report/", course_id=1)["student_list"]
    assert student["exercise_hr"] == [[130, 140, 130, 140]]
