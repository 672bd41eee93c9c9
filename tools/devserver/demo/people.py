"""The shops, their staff and their members."""

from itertools import count, islice

from .. import credentials, dates
from ..areas.bodies import POSES, target_score
from ..call import COACH, MANAGER
from . import drawing
from .days import birthday, days_ago

ACCOUNT = "13800000001"
MEMBERS = 28
MALE, FEMALE = 1, 2

SHOPS = [
    ("青禾健身徐汇店", "徐汇店", "13800001001", "上海市", "上海市", "徐汇区", "漕溪北路88号"),
    ("青禾健身西湖店", "西湖店", "13800001002", "浙江省", "杭州市", "西湖区", "文三路120号"),
]

# Id → name, sex, age, role by shop.
STAFF = {
    1: ("陈志远", MALE, 32, {1: MANAGER, 2: MANAGER}),
    2: ("林晓雯", FEMALE, 35, {1: MANAGER}),
    3: ("王磊", MALE, 27, {1: COACH}),
    4: ("王磊", MALE, 41, {1: COACH}),
    5: ("赵雅婷", FEMALE, 24, {1: COACH}),
    6: ("孙浩", MALE, 29, {2: COACH}),
    7: ("周宁", FEMALE, 26, {}),
}

# Id → name, sex, age, number of measurements, whether there is a target. Ids below 100 belong to the second shop.
NAMED_MEMBERS = {
    91: ("沈佳", FEMALE, 28, 1, True),
    92: ("钱峰", MALE, 37, 1, True),
    101: ("李娜", FEMALE, 30, 8, True),
    102: ("张伟", MALE, 35, 3, True),
    103: ("王芳", FEMALE, 42, 2, True),
    104: ("刘洋", MALE, 26, 1, True),
    105: ("杨静", FEMALE, 31, 0, False),
    106: ("黄志强", MALE, 45, 1, False),
    107: ("吴婷婷", FEMALE, 29, 2, True),
    108: ("徐明", MALE, 38, 2, True),
    109: ("朱丽", FEMALE, 33, 1, True),
    110: ("马超", MALE, 24, 1, True),
    111: ("胡雪", FEMALE, 23, 1, True),
    112: ("郭涛", MALE, 40, 1, True),
    113: ("何欣怡", FEMALE, 27, 0, False),
    114: ("高翔", MALE, 34, 0, False),
}
NAMED_BUYERS = 10
WITH_AVATAR = (1, 2, 3, 101, 102, 103)
PHOTO_DAYS = {101: 12, 102: 1}

# A prime number of surnames and of given names, so that they pair off differently in each round.
SURNAMES = "白曹邓冯顾韩蒋孔罗孟倪潘秦任宋唐魏谢叶郑安程丁方姜梁苏田许袁钟"
GIVEN_NAMES = {
    MALE: "建国 子轩 浩然 俊杰 鹏 宇航 文博 勇 嘉豪 天佑 海峰 志刚 凯 思远 国栋 晨阳 立新".split(),
    FEMALE: "雨桐 诗涵 秀英 敏 梦琪 晓燕 佳慧 丹 若曦 美玲 思琪 慧 紫萱 淑华 可欣 雅楠 小曼".split(),
}


def create_shops_and_staff(db, pictures, password):
    password_hash = credentials.hash_password(password)
    for user_id, (name, sex, age, _) in STAFF.items():
        _add_user(db, pictures, user_id, f"138{user_id:08}", name, sex, age, password_hash=password_hash)
    columns = ("shop_name", "shop_short_name", "shop_phone", "province", "city", "district", "address")
    for shop in SHOPS:
        db.insert("shop", creater_id=1, **dict(zip(columns, shop)))
    for user_id, (*_, roles) in STAFF.items():
        for shop_id, role in roles.items():
            db.insert("staff", shop_id=shop_id, staff_id=user_id, staff_role=role, **_gate_code(shop_id, user_id))


def _gate_code(shop_id, user_id):
    """Left to the database, which makes a random one, unless the clock is frozen for pictures that must not vary."""
    return {"gate_code": f"{shop_id:04X}{user_id:020X}"} if dates.is_frozen() else {}


def create_members(db, pictures, buyers):
    """Returns the ids of the regulars: those made up to reach the number of buyers."""
    regulars = dict(islice(_made_up_members(), max(buyers - NAMED_BUYERS, 0)))
    for student_id, (name, sex, age, measurements, has_target) in (NAMED_MEMBERS | regulars).items():
        key = {"shop_id": 1 if student_id > 100 else 2, "student_id": student_id}
        _add_user(db, pictures, student_id, f"139{student_id:08}", name, sex, age)
        db.insert("member", **key, source_id=student_id % 4 + 1, register_time=days_ago(170 + student_id % 60))
        bodies = [_body(sex, student_id, fortnights) for fortnights in range(measurements)]
        for body in reversed(bodies):
            db.insert("body", **key, **body)
        if has_target:
            _add_target(db, key, bodies[0])
        _add_photos(db, pictures, key, PHOTO_DAYS.get(student_id, 0))
    return list(regulars)


def _made_up_members():
    for index in count():
        sex = FEMALE if index % 2 else MALE
        name = SURNAMES[index % len(SURNAMES)] + GIVEN_NAMES[sex][index % len(GIVEN_NAMES[sex])]
        yield max(NAMED_MEMBERS) + 1 + index, (name, sex, 22 + index * 7 % 30, 1, True)


def _add_user(db, pictures, user_id, account, name, sex, age, **more):
    avatar = pictures.store(drawing.avatar(user_id)) if user_id in WITH_AVATAR else ""
    profile = {"nickname": name, "sex": sex, "birthday": birthday(age), "avatar": avatar}
    db.insert("user", user_id=user_id, account=account, **profile, **more)


def _body(sex, student_id, fortnights_ago):
    """Everybody has been slimming."""
    height, weight, bfr, chest, waist = (176, 76, 21, 98, 86) if sex == MALE else (164, 57, 26, 86, 70)
    return {
        "measure_date": days_ago(3 + 14 * fortnights_ago),
        "height": height + student_id % 5,
        "weight": round(weight + student_id % 5 + 0.8 * fortnights_ago, 1),
        "bfr": bfr + 0.5 * fortnights_ago,
        "chest": chest,
        "waist": waist + 0.5 * fortnights_ago,
        "hip": 94,
    }


def _add_target(db, key, body):
    weight, bfr = body["weight"] - 5, body["bfr"] - 4
    db.insert("target", **key, target_weight=weight, target_bfr=bfr, target_score=target_score(body, weight, bfr))


def _add_photos(db, pictures, key, days):
    for week in range(days):
        for pose in POSES:
            picture = pictures.store(drawing.body_photo(pose, week))
            db.insert("photo", **key, upload_date=days_ago(2 + 7 * week), pose=pose, picture=picture)
