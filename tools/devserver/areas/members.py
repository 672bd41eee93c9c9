"""A shop's members: lists, enrolment and the member page."""

from .. import dates
from ..api import endpoint
from ..call import given, pick
from ..refusal import Code, found, require
from . import people, sms

NO_SUCH_MEMBER = "该学员不存在"
RUNNING, ENDED, NOT_BOUGHT, BOUGHT = 1, 2, 3, 4
LISTED_STATUSES = {0: (RUNNING, ENDED, NOT_BOUGHT), BOUGHT: (RUNNING, ENDED)}


def find_member(call, student_id=None):
    """The member with that id, by default the request's "student_id"; refuses anybody else."""
    member = call.db.one(
        """SELECT * FROM member JOIN user ON user_id = student_id LEFT JOIN source USING (source_id)
           WHERE shop_id = ? AND student_id = ?""",
        call.shop_id,
        student_id or call.integer("student_id"),
    )
    return found(member, NO_SUCH_MEMBER)


def key_of(member):
    return pick(member, "shop_id", "student_id")


def latest_body(db, member):
    return next(iter(measurements(db, member)), None)


def measurements(db, member):
    return db.all(
        """SELECT * FROM body WHERE shop_id = :shop_id AND student_id = :student_id
           ORDER BY measure_date DESC, student_body_id DESC""",
        **key_of(member),
    )


@endpoint("get_source_list/")
def get_source_list(call):
    return call.rows("SELECT * FROM source")


@endpoint("get_student_list/")
def get_student_list(call):
    # Trial packages (course type 3) do not count as bought.
    rows = call.db.all(
        """WITH packages AS (
               SELECT student_id, count(*) AS student_products, max(coach_id = :staff_id) AS of_coach,
                   sum(total_course) FILTER (WHERE NOT expired) AS total_course,
                   sum(finished_course) FILTER (WHERE NOT expired) AS finished_course,
                   min(status) FILTER (WHERE course_type_id != 3) AS student_status, max(create_time) AS last_purchase
               FROM package_view WHERE shop_id = :shop_id GROUP BY student_id),
           lessons AS (
               SELECT student_id, max(begin_time) AS last_lesson FROM lesson WHERE shop_id = :shop_id GROUP BY 1)
           SELECT student_id, account, nickname, student_avatar AS avatar, sex, student_body_quantity,
               student_target_score, coalesce(student_products, 0) AS student_products,
               coalesce(total_course, 0) AS total_course, coalesce(finished_course, 0) AS finished_course,
               coalesce(student_status, 3) AS student_status, coalesce(last_lesson, '') AS last_finished_course_time,
               coalesce(date(last_lesson), date(last_purchase), '') AS last_finished_product_time
           FROM member JOIN student_view USING (shop_id, student_id) JOIN user ON user_id = student_id
               LEFT JOIN packages USING (student_id) LEFT JOIN lessons USING (student_id)
           WHERE shop_id = :shop_id AND (:staff_id = 0 OR of_coach) ORDER BY student_id""",
        shop_id=call.shop_id,
        staff_id=call.integer("staff_id"),
    )
    status = call.integer("student_status")
    return {"rows": call.page([row for row in rows if row["student_status"] in LISTED_STATUSES.get(status, [status])])}


@endpoint("get_student_info/")
def get_student_info(call):
    student_id = call.integer("student_id")
    if not student_id:
        student_id = found(people.user_with_account(call.db, call.text("student_account")), NO_SUCH_MEMBER)["user_id"]
    elif student_id == call.user_id and not _is_member(call, call.user["account"]):
        # The account screen asks for the signed-in coach.
        return people.profile(call, call.user) | {"student_id": student_id}

    member = find_member(call, student_id)
    reply = _profile(call, member) | {"student_all_target_type_name": _target_type_names(call.db, member)}
    sections = {"body": latest_body, "target": _target, "course": _course, "product": _product, "statistic": _statistic}
    for name, section in sections.items():
        if call.integer(f"with_{name}") and (content := section(call.db, member)):
            reply[name] = content
    return reply


@endpoint("get_student_bind_code/")
def get_student_bind_code(call):
    sms.send_code(call.db, _new_account(call), f"join shop {call.shop_id}")


@endpoint("bind_student/")
def bind_student(call):
    student_id = people.verified_user_id(call, _new_account(call), f"join shop {call.shop_id}")
    call.db.insert("member", shop_id=call.shop_id, student_id=student_id, register_time=dates.today())
    member = find_member(call, student_id)
    return (latest_body(call.db, member) or {}) | _profile(call, member)


@endpoint("update_student/")
def update_student(call):
    member, source_id = find_member(call), call.integer("source_id")
    if source_id:
        found(call.db.get("source", source_id), "获客渠道不存在")
    people.update_profile(call, member["student_id"])
    changes = given(source_id=source_id, register_time=call.date("register_time"))
    call.db.update("member", member["member_id"], **changes)


@endpoint("unbind_student/")
def unbind_student(call):
    call.db.run("DELETE FROM member WHERE member_id = ?", find_member(call)["member_id"])


def _is_member(call, account):
    query = "SELECT count(*) FROM member JOIN user ON user_id = student_id WHERE shop_id = ? AND account = ?"
    return call.db.value(query, call.shop_id, account)


def _new_account(call):
    account = call.text("student_account")
    require(not _is_member(call, account), "该手机号已是本店学员", Code.BAD_PHONE)
    return account


def _profile(call, member):
    enrolment = pick(member, "student_id", "register_time") | {"source": member["source_name"] or ""}
    return people.profile(call, member) | enrolment


def _target_type_names(db, member):
    names = db.column(
        """SELECT DISTINCT target_type_name
           FROM order_view JOIN order_target USING (student_order_id) JOIN target_type USING (target_type_id)
           WHERE shop_id = :shop_id AND student_id = :student_id ORDER BY target_type_id""",
        **key_of(member),
    )
    return "、".join(names)


def _target(db, member):
    target = db.one("SELECT * FROM target WHERE shop_id = :shop_id AND student_id = :student_id", **key_of(member))
    return target or {"student_target_id": 0}


def _course(db, member):
    query = "SELECT count(*) AS finished_course FROM lesson WHERE shop_id = :shop_id AND student_id = :student_id"
    return db.one(query, **key_of(member))


def _product(db, member):
    return db.one(
        """SELECT count(*) AS expired_product FROM package_view
           WHERE shop_id = :shop_id AND student_id = :student_id AND expired""",
        **key_of(member),
    )


def _statistic(db, member):
    return db.one(
        """SELECT count(*) FILTER (WHERE day >= :month) AS this_month_finished_course,
               coalesce(sum(unixepoch(end_time) - unixepoch(begin_time)), 0) / 60 AS total_exercise_time,
               coalesce(sum(course_get_score) / count(*), 0) AS course_average_score
           FROM lesson WHERE shop_id = :shop_id AND student_id = :student_id""",
        month=dates.period("month").first,
        **key_of(member),
    )
