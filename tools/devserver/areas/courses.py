"""Booking and planning classes, and listing them."""

from datetime import date

from .. import dates
from ..api import endpoint
from ..call import pick
from ..refusal import Code, found, require
from . import heart_rate
from .members import find_member
from .orders import USABLE, find_package

BOOKED, FINISHED = 1, 2
UNPLANNED, PLANNED = 3, 4  # filters that divide the booked classes
ABSENT, CONFIRMED = 1, 3
POINTS_PER_SET = 5

SHOWN = ("course_id", "course_name", "course_status", "course_movement_number", "need_device", "product_id")
SHOWN += ("product_name", "product_type_id", "product_type_name", "course_type_id", "course_type_name")
# Lists read these with "course_" in front, single classes without.
SHOWN_TWICE = ("bespeak_begin_time", "bespeak_end_time", "begin_time", "end_time", "target_score")
SHOWN_TWICE += ("coach_id", "coach_account", "coach_nickname", "coach_avatar", "coach_sex")


def find_course(call):
    query = "SELECT * FROM course_view WHERE shop_id = ? AND course_id = ?"
    return found(call.db.one(query, call.shop_id, call.integer("course_id")), "该课程不存在")


def find_own_course(call):
    course = find_course(call)
    require(course["coach_id"] == call.user_id or call.is_manager, "这不是您的课程", Code.FORBIDDEN)
    return course


def find_open_course(call):
    course = find_own_course(call)
    require(course["course_status"] == BOOKED, "该课程已结束")
    return course


def summary(course):
    shared = pick(course | {"target_score": course["planned_sets"] * POINTS_PER_SET}, *SHOWN_TWICE)
    return pick(course, *SHOWN) | shared | {f"course_{name}": value for name, value in shared.items()}


def students_of(db, course):
    students = db.all(
        """SELECT seat.*, student_view.*, iif(attended, :confirmed, :absent) AS course_completion_status
           FROM seat JOIN package USING (student_product_id) JOIN student_view USING (student_id)
           WHERE course_id = :course_id AND shop_id = :shop_id ORDER BY seat_id""",
        confirmed=CONFIRMED,
        absent=ABSENT,
        **pick(course, "course_id", "shop_id"),
    )
    return [student | heart_rate.limits(student["student_age"]) for student in students]


def plan_of(db, course):
    return db.all(
        """SELECT plan.*, movement_name, unit, max, interval, weight_unit, max_weight, weight_interval, training_id,
               name AS training_name
           FROM plan JOIN movement USING (movement_id) JOIN training ON id = training_id
           WHERE course_id = ? ORDER BY course_movement_id""",
        course["course_id"],
    )


@endpoint("get_course_list/")
def get_course_list(call):
    period = call.time_period()
    courses = _courses(call, call.integer("coach_id") or call.user_id, period)
    reply = {"rows": [_details(call, course, "course_student_list") for course in courses], "time_today": dates.now()}
    if period != dates.ALL_TIME:
        week = date.fromisoformat(period.first).isocalendar().week
        reply |= {"time_begin": period.first, "time_end": period.last, "time_begin_week": week}
    return reply


@endpoint("get_student_course_list/")
def get_student_course_list(call):
    student_id, rows = find_member(call)["student_id"], []
    for course in _courses(call, call.integer("coach_id"), dates.ALL_TIME):
        student = next(each for each in students_of(call.db, course) if each["student_id"] == student_id)
        rows.append(student | _details(call, course, "course_student_list"))
    return {"rows": rows}


@endpoint("get_course_info/")
def get_course_info(call):
    return _details(call, find_course(call), "student_list")


@endpoint("add_course/")
def add_course(call):
    packages = _packages(call)
    require(packages, "请选择学员")
    course_id = call.db.insert("course", product_id=packages[0]["product_id"], coach_id=call.user_id, **_times(call))
    _set_seats(call, course_id, packages)
    _set_plan(call, course_id)
    return {"course_id": course_id}


@endpoint("update_course/")
def update_course(call):
    course_id = find_open_course(call)["course_id"]
    call.db.update("course", course_id, **_times(call))
    if packages := _packages(call):
        call.db.update("course", course_id, product_id=packages[0]["product_id"])
        _set_seats(call, course_id, packages)
    _set_plan(call, course_id)
    return {"course_id": course_id}


@endpoint("del_course/")
def del_course(call):
    call.db.run("DELETE FROM course WHERE course_id = ?", find_open_course(call)["course_id"])


def _courses(call, coach_id, period):
    """The requested page, newest first."""
    courses = call.db.all(
        """SELECT * FROM course_view
           WHERE shop_id = :shop_id AND :coach_id IN (0, coach_id) AND date(bespeak_begin_time) BETWEEN :first AND :last
               AND (:student_id = 0 OR course_id IN (
                   SELECT course_id FROM seat JOIN package USING (student_product_id)
                   WHERE student_id = :student_id AND :student_product_id IN (0, student_product_id)))
           ORDER BY sort_time DESC, course_id DESC""",
        shop_id=call.shop_id,
        coach_id=coach_id,
        **call.filters("student_id", "student_product_id"),
        **period._asdict(),
    )
    wanted = call.integer("course_status")
    return call.page([course for course in courses if wanted in (0, course["course_status"], _stage(course))])


def _stage(course):
    if course["course_status"] == FINISHED:
        return FINISHED
    return PLANNED if course["course_movement_number"] else UNPLANNED


def _details(call, course, students_name):
    details = summary(course)
    if call.integer("with_movement"):
        details["movement_list"] = plan_of(call.db, course)
    if call.integer("with_student") or call.integer("with_analyze"):
        details[students_name] = students_of(call.db, course)
    if call.integer("with_analyze"):
        for student in details[students_name]:
            student["course_analyze"] = heart_rate.Recording(call.db, student["seat_id"]).analysis(student)
    return details


def _times(call):
    begin, end = call.time("begin_time"), call.time("end_time")
    require(begin < end, "结束时间必须晚于开始时间")
    return {"bespeak_begin_time": begin, "bespeak_end_time": end}


def _packages(call):
    """One for each student of the request."""
    packages = {}
    for student in call.records("student_list"):
        package = find_package(call, student.integer("student_product_id"))
        require(package["student_id"] == student.integer("student_id"), "该课程不属于此学员")
        packages[package["student_id"]] = package
    return list(packages.values())


def _set_seats(call, course_id, packages):
    """Those who stay in the class keep their seats, and are not checked again."""
    seats = dict(call.db.run("SELECT student_product_id, seat_id FROM seat WHERE course_id = ?", course_id))
    for package in packages:
        if not seats.pop(package["student_product_id"], None):
            _check_bookable(call, package)
            call.db.insert("seat", course_id=course_id, student_product_id=package["student_product_id"])
    for seat_id in seats.values():
        call.db.run("DELETE FROM seat WHERE seat_id = ?", seat_id)


def _check_bookable(call, package):
    find_member(call, package["student_id"])
    require(package["status"] == USABLE, "该学员的课程已用完、已过期或尚未生效")
    query = "SELECT * FROM student_view WHERE shop_id = ? AND student_id = ?"
    student = call.db.one(query, call.shop_id, package["student_id"])
    require(student["student_body_quantity"] and student["student_target_score"] >= 0, "请先录入学员的身体数据和训练目标")


def _set_plan(call, course_id):
    call.db.run("DELETE FROM plan WHERE course_id = ?", course_id)
    for row in call.records("movement_list"):
        found(call.db.get("movement", row.integer("movement_id")), "该动作不存在")
        amounts = row.filters("movement_id", "value", "repetition")
        call.db.insert("plan", course_id=course_id, weight=row.decimal("weight"), **amounts)
