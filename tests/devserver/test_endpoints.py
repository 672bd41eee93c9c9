"""Every handler of the development server answers a request such as the app sends, in a fresh demo studio."""

import re

from tools.devserver import api, areas, dates  # noqa: F401 (importing the areas registers their handlers)
from tools.devserver.control import ROOT, Client, DevServer, Refused

NEW_MEMBER, NEW_ACCOUNT, NOBODYS = "15012345678", "15012345679", "13800000007"
TODAY = dates.today()
PICTURE = b"\xff\xd8\xff\xe0 a picture"
PAGE = {"limit": 20, "offset": 0}


class Earlier:
    """A value that the server gave, or an earlier reply held, when the request is sent."""

    def __init__(self, find):
        self.find = find


PASSWORD = Earlier(lambda server, replies: server.password)


def sms_code(account):
    return Earlier(lambda server, replies: server.sms_code(account))


def reply(path, *keys):
    def find(server, replies):
        value = replies[path]
        for key in keys:
            value = value[key]
        return value

    return Earlier(find)


# As the demo account, in shop 1 unless a request names another, and in an order in which each request finds what
# those before it left: a sale before its change, a class started before it ends, the sign-out last.
REQUESTS = [
    ("login/", {"account": "13800000001", "password": PASSWORD}),
    ("get_user_info/", {}),
    ("update_user/", {"nickname": "小陈", "sex": 1, "birthday": "1992-05-01"}),
    ("upload_avatar/", {"files": {"avatar": PICTURE}}),
    ("get_shop_list/", {"with_manager": 1, "offset": 0, "limit": 0}),
    ("add_shop/", {"shop_name": "青禾健身滨江店", "shop_short_name": "滨江店", "shop_phone": "13800001003"}),
    ("update_shop/", {"shop_phone": "13800001009"}),
    ("get_open_gate_code/", {}),
    ("get_stat_info/", {"with_student": 1, "with_course": 1, "with_order": 1}),
    ("get_source_list/", PAGE),
    ("get_student_list/", {"staff_id": 1, "student_status": 0} | PAGE),
    ("get_student_info/", {"student_id": 101, "student_account": "", "with_body": 1, "with_target": 1,
                           "with_course": 1, "with_product": 1, "with_statistic": 1}),
    ("get_student_bind_code/", {"student_account": NEW_MEMBER}),
    ("bind_student/", {"seller_id": 1, "student_account": NEW_MEMBER, "code": sms_code(NEW_MEMBER)}),
    ("update_student/", {"nickname": "陆远", "student_id": reply("bind_student/", "student_id"), "sex": 1,
                         "birthday": "1990-01-05", "source_id": 2, "register_time": TODAY}),
    ("unbind_student/", {"student_id": 114}),
    ("record_student_body/", {"student_id": 101, "height": 165, "weight": "55.5", "bfr": "22.0", "waist": "70.0"}),
    ("get_student_body_list/", {"student_id": 101} | PAGE),
    ("get_target_score/", {"student_id": 101, "target_weight": "52.0", "target_bfr": "20.0"}),
    ("update_student_target/", {"student_id": 101, "target_weight": "52.0", "target_bfr": "20.0"}),
    ("upload_student_body_photo/", {"student_id": 101, "files": {"front": PICTURE}}),
    ("get_student_body_photo_list/", {"student_id": 101, "photo_type": ""} | PAGE),
    ("get_staff_list/", {"staff_role": 0} | PAGE),
    ("get_shop_staff_list/", PAGE),
    ("get_staff_info/", {"staff_account": "", "staff_id": 3, "with_order": 1, "with_student": 1, "with_course": 1}),
    ("get_staff_bind_code/", {"staff_account": NOBODYS}),
    ("bind_staff/", {"staff_role": 1, "staff_account": NOBODYS, "code": sms_code(NOBODYS)}),
    ("update_staff/", {"nickname": "雅婷", "staff_id": 5, "birthday": "1999-03-01", "sex": 2}),
    ("unbind_staff/", {"staff_id": 5}),
    ("add_shop_manager/", {"staff_id": 3}),
    ("del_shop_manager/", {"staff_id": 3}),
    ("get_course_type_list/", PAGE),
    ("get_payment_type_list/", PAGE),
    ("get_target_type_list/", PAGE),
    ("get_product_list/", {"sale_status": 0, "course_type_id": 0} | PAGE),
    ("get_product_info/", {"product_id": 1, "with_statistic": 1}),
    ("add_product/", {"product_name": "晨跑小团课", "course_type_id": 2, "low_unit_price": 100, "high_unit_price": 200,
                      "need_device": 0}),
    ("update_product/", {"product_id": reply("add_product/", "product_id"), "product_name": "夜跑小团课",
                         "need_device": 1}),
    ("dispose_product/", {"product_id": reply("add_product/", "product_id"), "sale_status": 2}),
    ("add_student_order/", {"student_id": 103, "product_id": 3, "paid_course": 10, "total_price": 1500,
                            "free_course": 1, "payment_type_id": 1, "seller_id": 1, "coach_id": 4,
                            "expiry_date": "", "purchase_date": "", "target_type_id_list": [1]}),
    ("update_student_order/", {"student_order_id": reply("add_student_order/", "student_order_id"),
                               "free_course": 2, "paid_course": 10, "total_price": 1400, "payment_type_id": 1,
                               "seller_id": 1, "target_type_id_list": [1], "expiry_date": "", "purchase_date": ""}),
    ("get_student_order_list/", {"student_id": 110, "status": 3, "time_type": 0, "time_value": 0} | PAGE),
    ("confirm_student_order/", {"student_order_id": reply("get_student_order_list/", "rows", 0, "student_order_id")}),
    ("get_student_product_list/", {"student_id": 101, "coach_id": 0, "course_type_mask": "11000", "status": 0} | PAGE),
    ("transfer_student_product/", {"to_coach_id": 2,
                                   "student_product_id_list": [reply("add_student_order/", "student_product_id")]}),
    ("get_training_list/", {"offset": 0, "limit": 100}),
    ("get_sport_list/", {"training_id": 0, "offset": 0, "limit": 100}),
    ("get_equipment_list/", {"training_id": 1, "sport_id": 0, "offset": 0, "limit": 100}),
    ("get_movement_list/", {"training_id": 1, "sport_id": 0, "equipment_id": 0, "offset": 0, "limit": 0}),
    ("get_all_movement_list/", {}),
    ("add_movement/", {"training_id": 1, "movement_name": "箱式深蹲", "unit": "个", "default": 10, "max": 30,
                       "interval": 1, "weight_unit": "kg", "default_weight": 20.0, "max_weight": 100.0,
                       "weight_interval": 2.5}),
    ("get_course_list/", {"time_filter": 1, "course_status": 0, "with_movement": 0, "with_student": 1,
                          "with_analyze": 0, "limit": 0, "offset": 0, "time_type": 2, "time_value": 0}),
    ("get_student_course_list/", {"student_id": 101, "coach_id": 1, "course_status": 2, "with_movement": 0,
                                  "with_analyze": 1} | PAGE),
    ("add_course/", {"begin_time": f"{TODAY} 20:00:00", "end_time": f"{TODAY} 21:00:00",
                     "movement_list": [{"training_id": 1, "movement_id": 1, "value": 10, "repetition": 3,
                                        "weight": 20.0}],
                     "student_list": [{"student_id": 101, "student_product_id": 1}]}),
    ("update_course/", {"course_id": reply("add_course/", "course_id"), "begin_time": f"{TODAY} 20:30:00",
                        "end_time": f"{TODAY} 21:30:00", "movement_list": [],
                        "student_list": [{"student_id": 101, "student_product_id": 1}]}),
    ("del_course/", {"course_id": reply("add_course/", "course_id")}),
    ("get_course_info/", {"course_id": 1, "with_movement": 1, "with_student": 1, "with_analyze": 0}),
    ("get_device_config/", {"device_id": "HR-7"}),
    ("start_course/", {"course_id": 1}),
    ("upload_course_hr/", {"student_id": 101, "course_id": 1, "device_id": "HR-7", "data_type": 1, "interval": 1000,
                           "hr_data": "72_75_80", "begin_time": 1000, "end_time": 1002}),
    ("finish_course/", {"course_id": 1, "completion_list": [{"student_id": 101, "movement_list": [
        {"course_movement_id": reply("get_course_info/", "movement_list", 0, "course_movement_id"), "value": 10,
         "repetition": 3, "weight": 20.0}]}]}),
    ("get_course_report/", {"course_id": 1}),
    ("get_monthly_income_stat/", {"staff_id": 0, "limit": 6, "offset": 0}),
    ("get_monthly_course_stat/", {"staff_id": 0, "limit": 6, "offset": 0}),
    ("get_shop_income_index/", {}),
    ("get_shop_course_index/", {}),
    ("get_shop_staff_income_by_date/", {"date_type": "day", "date_value": 0}),
    ("get_shop_staff_course_by_date/", {"date_type": "week", "date_value": -1}),
    ("get_shop_product_course_by_date/", {"staff_id": 1, "date_type": "month", "date_value": 0}),
    ("get_shop_order_income_by_date/", {"staff_id": 0, "date_type": "month", "date_value": -1}),
    ("get_change_account_code/", {"new_account": NEW_ACCOUNT, "password": PASSWORD}),
    ("change_account/", {"new_account": NEW_ACCOUNT, "code": sms_code(NEW_ACCOUNT)}),
    ("update_password/", {"old_password": PASSWORD, "password": "another1"}),
    ("get_reset_password_code/", {"account": "13800000005"}),
    ("reset_password/", {"account": "13800000005", "password": "another2", "code": sms_code("13800000005")}),
    ("logout/", {}),
]


def members_that_the_app_sends():
    """By path, the names in the rows of the client's endpoint test; a path with no row there is not named."""
    table = (ROOT / "tests/api/EndpointTest.cpp").read_text()
    starts = list(re.finditer(r'^ *\{\d+, "([^"]+)", ', table, re.M))
    sent = {}
    for start, end in zip(starts, starts[1:] + [None]):
        row = table[start.end() : end.start() if end else table.index("};", start.end())]
        sent.setdefault(start[1], {"shop_id"}).update(re.findall(r"'(\w+)':", row))
    return sent


def resolved(value, server, replies):
    if isinstance(value, Earlier):
        return value.find(server, replies)
    if isinstance(value, dict):
        return {name: resolved(inner, server, replies) for name, inner in value.items()}
    if isinstance(value, list):
        return [resolved(inner, server, replies) for inner in value]
    return value


def test_every_handler_takes_a_request_as_the_app_sends_it(tmp_path):
    """With a migration left out, a handler that reads the new column fails here, as the app would see it fail."""
    lines = [f"{path}: answered by the development server, but no request here calls it"
             for path in api._ENDPOINTS.keys() - {path for path, _ in REQUESTS}]
    app = members_that_the_app_sends()
    lines += [f"{path}: sends {sorted(set(members) - app[path])}, which the app never sends there"
              for path, members in REQUESTS if path in app and not set(members) <= app[path]]

    log = tmp_path / "server.log"
    replies = {}
    with DevServer(tmp_path / "state", log=log) as server:
        client = Client(server)
        for path, members in REQUESTS:
            try:
                replies[path] = client.call(path, **resolved(members, server, replies))
            except Refused as refused:
                lines.append(str(refused))
            except ConnectionError:
                lines.append(f"{path}: the handler failed, with {last_error(log)}")
            if path == "login/" and path in replies:
                client.token = replies[path]["token"]
    assert not lines, "\n".join(lines)


def last_error(log):
    """The last line of the server's last traceback."""
    errors = [line for line in log.read_text().splitlines() if re.match(r"\w[\w.]*(Error|Exception)\b", line)]
    return errors[-1] if errors else "no word in the server's log"
