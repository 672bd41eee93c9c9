"""Coming and past classes."""

import math

from ..areas import courses, heart_rate
from ..areas.live import record_attendance
from ..call import pick
from .days import days_ago

GROUP = (101, 102, 103, 104)
PLANS = [(18, 1, 2, 15), (19, 3, 7, 16), (11, 6, 4, 20), (13, 14, 10, 17)]  # movement ids
SETS = 3
SAMPLE_INTERVAL_MS = 10_000

# Days ago, begin, end, product, members, plan. Class ids follow this order.
BOOKED = [
    (0, "09:00", "10:00", 1, [101], PLANS[0]),
    (0, "11:00", "11:30", 1, [102], ()),
    (0, "11:30", "12:00", 1, [104], ()),
    (0, "14:00", "15:00", 2, [103], PLANS[1]),
    (0, "16:00", "17:00", 3, GROUP, PLANS[3]),
    (0, "19:00", "20:00", 3, GROUP[:3], ()),
    (-1, "18:00", "19:00", 7, [102, 104], PLANS[3]),
    (-2, "15:00", "16:00", 1, [101], ()),
    (-7, "14:00", "15:00", 2, [102], PLANS[2]),
    (-1, "10:00", "11:00", 1, [110], PLANS[2]),
    (-1, "16:00", "17:00", 9, [91], PLANS[0]),
]

# Hour, product, members, and how many days ago each class was.
HELD = [
    (7, 1, [104], (0, 9, 33)),
    (18, 1, [101], (1, 3, 5, 7, 10, 13, 16, 20, 24, 28, 32, 37, 42, 48, 54, 61, 68, 76, 85, 95, 106, 118, 131, 145)),
    (19, 1, [102], (2, 8, 30, 58, 110)),
    (15, 2, [103], (4, 18, 50)),
    (16, 3, GROUP, (6, 27, 55)),
    (14, 2, [107], (80, 120)),
    (13, 2, [108], (60, 75)),
    (17, 6, [109], (4,)),
    (12, 4, [112], (11,)),
    (8, 1, [110], (0, 1, 7, 31, 62)),
    (20, 9, [91], (3, 10)),
]
REGULARS_WITH_HISTORY = 18


def create(db, regulars):
    for booking in BOOKED:
        _book(db, *booking)
    for hour, product_id, student_ids, days in HELD:
        for day in days:
            _hold(db, day, hour, product_id, student_ids)
    for student_id in regulars[:REGULARS_WITH_HISTORY]:
        package = db.one("SELECT * FROM package WHERE student_id = ?", student_id)
        for day in (1 + student_id % 6, 8 + student_id % 20):
            if days_ago(day) > package["create_time"]:
                _hold(db, day, 9 + student_id % 11, package["product_id"], [student_id])


def _book(db, day, begin, end, product_id, student_ids, plan):
    query = "SELECT * FROM package WHERE student_id = ? AND product_id = ?"
    packages = [db.one(query, student_id, product_id) for student_id in student_ids]
    times = {"bespeak_begin_time": f"{days_ago(day)} {begin}:00", "bespeak_end_time": f"{days_ago(day)} {end}:00"}
    course_id = db.insert("course", product_id=product_id, coach_id=packages[0]["coach_id"], **times)
    for package in packages:
        db.insert("seat", course_id=course_id, student_product_id=package["student_product_id"])
    for movement_id in plan:
        db.run(
            """INSERT INTO plan (course_id, movement_id, value, repetition, weight)
               SELECT ?, movement_id, default_value, ?, default_weight FROM movement WHERE movement_id = ?""",
            course_id,
            SETS,
            movement_id,
        )
    return db.one("SELECT * FROM course_view WHERE course_id = ?", course_id)


def _hold(db, day, hour, product_id, student_ids):
    course = _book(db, day, f"{hour:02}:00", f"{hour + 1:02}:00", product_id, student_ids, PLANS[day % len(PLANS)])
    plan = [pick(row, "course_movement_id", "value", "repetition", "weight") for row in courses.plan_of(db, course)]
    for student in courses.students_of(db, course):
        record_attendance(db, student, plan[:-1] if day % 2 else plan)
        if course["need_device"]:
            _add_heart_rates(db, student["seat_id"], day)
    times = {"begin_time": f"{days_ago(day)} {hour:02}:05:00", "end_time": course["bespeak_end_time"]}
    db.update("course", course["course_id"], course_status=courses.FINISHED, **times)


def _add_heart_rates(db, seat_id, seed):
    """Three rounds, each of rising effort and a rest."""
    for peak in (140, 168, 152):
        exercise = [peak - 55 * math.exp(-step / 15) + 7 * math.sin(step / 4 + seed) for step in range(90)]
        rest = [90 + (exercise[-1] - 90) * math.exp(-step / 6) for step in range(20)]
        for phase, rates in ((heart_rate.EXERCISE, exercise), (heart_rate.REST, rest)):
            samples = "_".join(str(round(rate)) for rate in rates)
            db.insert("heart_rate_batch", seat_id=seat_id, phase=phase, interval_ms=SAMPLE_INTERVAL_MS, samples=samples)
