"""Steps on the forms that enrol a person and measure a member."""

from pickers import open_picker, pick, pick_columns, pick_date

GENDER_PICKER, GENDER_ANSWER = 3, 10003
NEW_PHONE = "13712345678"


def fill_profile(app, name="安琪", gender="性别", birthday="生日"):
    """The other two are what to tap for the pickers."""
    app.fill("请输入姓名", name)
    open_picker(app, gender, GENDER_PICKER)
    app.java(GENDER_ANSWER, "2")
    assert pick_date(app, birthday, "1992-04-03")["time"] == "1985-01-01"


def pick_measure(app, target, value, lowest):
    """`lowest` is the picker's first entry. Returns the value at which the picker opened."""
    whole, decimal = value.split(".")
    params = pick_columns(app, target, f"{int(whole) - lowest}|{decimal}")
    return f"{lowest + int(params['leftDefIndex'])}.{params['rightDefIndex']}"


def pick_weight(app, target, value):
    return pick_measure(app, target, value, lowest=30)


def pick_body_fat(app, target, value):
    return pick_measure(app, target, value, lowest=5)


def pick_body(app, height="身高", weight="体重", body_fat="体脂率"):
    """Picks 170 cm, 65.5 kg and 28.2 % on an empty form."""
    assert int(pick(app, height, "170 cm")["defIdx"]) == 65
    assert pick_weight(app, weight, "65.5") == "60.0"
    assert pick_body_fat(app, body_fat, "28.2") == "20.0"


def sent(server, path):
    """The one request to the path, without the shop."""
    (request,) = server.requests(path)
    return {name: value for name, value in request.items() if name != "shop_id"}


def is_in_place(app):
    """Whether the topmost pop is back from giving way to another."""
    return app.nodes("LeftButton")[-1]["x"] >= 0
