"""A member's measurements, training target and photos."""

from .. import dates
from ..api import endpoint
from ..refusal import require
from .members import find_member, key_of, latest_body, measurements

MEASURES = ("weight", "bfr", "chest", "waist", "hip", "upper_arm", "thigh")
POSES = ("front", "side", "back")
BASE_SCORE = 1000
SCORE_PER_STEP = 150  # for each kilogram and each point of body fat
HIGHEST_SCORE = 99999


def target_score(body, weight, bfr):
    steps = abs(body["weight"] - weight) + abs(body["bfr"] - bfr) if body else 0
    return round(min(BASE_SCORE + SCORE_PER_STEP * steps, HIGHEST_SCORE))


@endpoint("record_student_body/")
def record_student_body(call):
    member = find_member(call)
    require(call.decimal("weight"), "请输入体重")
    # A quick weighing comes without the height.
    height = call.integer("height") or (latest_body(call.db, member) or {}).get("height", 0)
    measures = {name: call.decimal(name) for name in MEASURES}
    call.db.insert("body", **key_of(member), measure_date=dates.today(), height=height, **measures)


@endpoint("get_student_body_list/")
def get_student_body_list(call):
    return {"rows": call.page(measurements(call.db, find_member(call)))}


@endpoint("get_target_score/")
def get_target_score(call):
    score = _target(call, find_member(call))["target_score"]
    return {"target_score": score, "score_level": "容易" if score < 2000 else "适中" if score < 3500 else "困难"}


@endpoint("update_student_target/")
def update_student_target(call):
    member = find_member(call)
    call.db.insert("target", **key_of(member), **_target(call, member))


@endpoint("upload_student_body_photo/")
def upload_student_body_photo(call):
    member, today = find_member(call), dates.today()
    poses = [pose for pose in POSES if pose in call.files]
    require(poses, "请选择照片")
    for pose in poses:
        picture = call.pictures.store(call.files[pose].content)
        call.db.insert("photo", **key_of(member), upload_date=today, pose=pose, picture=picture)
    return {"upload_date": today} | _photo_days(call.db, member)[today]


@endpoint("get_student_body_photo_list/")
def get_student_body_photo_list(call):
    rows = [
        {"upload_date": day} | {f"{pose}_url": url for pose, url in urls.items()}
        for day, urls in _photo_days(call.db, find_member(call)).items()
    ]
    return {"today": dates.today(), "rows": call.page(rows)}


def _target(call, member):
    weight, bfr = call.decimal("target_weight"), call.decimal("target_bfr")
    latest = latest_body(call.db, member)
    return {"target_weight": weight, "target_bfr": bfr, "target_score": target_score(latest, weight, bfr)}


def _photo_days(db, member):
    """Day → pose → URL, newest first."""
    days = {}
    query = """SELECT upload_date, pose, picture_url(picture) FROM photo
               WHERE shop_id = :shop_id AND student_id = :student_id ORDER BY upload_date DESC"""
    for day, pose, url in db.run(query, **key_of(member)):
        days.setdefault(day, {})[pose] = url
    return days
