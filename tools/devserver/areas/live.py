"""A class from its start to its report."""

import re

from .. import dates
from ..api import endpoint
from ..call import pick
from ..refusal import found, require
from . import courses
from .heart_rate import Recording

SAMPLES = re.compile(r"-?[0-9]{1,10}(_-?[0-9]{1,10})*")
SAMPLES_PER_UPLOAD = 10
SAMPLE_INTERVAL_MS = 1000


def record_attendance(db, student, movements):
    """Charges one lesson of the student's package, and credits the points for the movements done."""
    for movement in movements:
        db.insert("completion", seat_id=student["seat_id"], **movement)
    score = courses.POINTS_PER_SET * sum(movement["repetition"] for movement in movements)
    price = db.value(
        "SELECT round(total(total_price) / sum(paid_course + free_course), 2) FROM income WHERE student_product_id = ?",
        student["student_product_id"],
    )
    db.update("seat", student["seat_id"], attended=1, course_get_score=score, course_unit_price=price or 0)
    db.run(
        """UPDATE target SET get_score = min(get_score + :score, target_score)
           WHERE shop_id = :shop_id AND student_id = :student_id""",
        score=score,
        **pick(student, "shop_id", "student_id"),
    )


@endpoint("get_device_config/")
def get_device_config(call):
    require(call.shop_id and call.text("device_id"), "设备不可用")
    return {"hr_config": {"acquire_interval": SAMPLE_INTERVAL_MS, "upload_number": SAMPLES_PER_UPLOAD}}


@endpoint("start_course/")
def start_course(call):
    call.db.update("course", courses.find_open_course(call)["course_id"], begin_time=dates.now())


@endpoint("upload_course_hr/")
def upload_course_hr(call):
    seat_id = _student(call.db, courses.find_own_course(call), call.integer("student_id"))["seat_id"]
    require(SAMPLES.fullmatch(call.text("hr_data")), "心率数据错误")
    batch = {"phase": call.integer("data_type"), "interval_ms": max(call.integer("interval"), 0)}
    batch |= {"seat_id": seat_id, "samples": call.text("hr_data")} | call.filters("begin_time", "end_time")
    # The app sends a batch again when the reply to it was lost; it is the same request.
    same = " AND ".join(f"{name} = :{name}" for name in batch)
    if not call.db.value(f"SELECT count(*) FROM heart_rate_batch WHERE {same}", **batch):
        call.db.insert("heart_rate_batch", **batch)
    return {"burned_calorie": Recording(call.db, seat_id).calories()}


@endpoint("finish_course/")
def finish_course(call):
    course = courses.find_own_course(call)
    if course["course_status"] == courses.FINISHED:
        return  # The reply to the first attempt was lost, and the app cannot leave the class without one.
    planned = {row["course_movement_id"] for row in courses.plan_of(call.db, course)}
    completions = {each.integer("student_id"): each for each in call.records("completion_list")}
    for student_id, completion in completions.items():
        movements = [
            row.filters("course_movement_id", "value", "repetition") | {"weight": row.decimal("weight")}
            for row in completion.records("movement_list")
        ]
        require(all(movement["course_movement_id"] in planned for movement in movements), "该动作不在课程计划中")
        record_attendance(call.db, _student(call.db, course, student_id), movements)
    times = {"begin_time": course["begin_time"] or dates.now(), "end_time": dates.now()}
    call.db.update("course", course["course_id"], course_status=courses.FINISHED, **times)


@endpoint("get_course_report/")
def get_course_report(call):
    course = courses.find_course(call)
    students = [student | _results(call.db, student) for student in courses.students_of(call.db, course)]
    return courses.summary(course) | {"movement_list": courses.plan_of(call.db, course), "student_list": students}


def _student(db, course, student_id):
    students = {student["student_id"]: student for student in courses.students_of(db, course)}
    return found(students.get(student_id), "该学员不在本节课中")


def _results(db, student):
    recording = Recording(db, student["seat_id"])
    return recording.analysis(student) | {
        "exercise_hr": recording.runs(),
        "course_burned_calorie": recording.calories(),
        "completion_movement_list": db.all("SELECT * FROM completion WHERE seat_id = ?", student["seat_id"]),
    }
