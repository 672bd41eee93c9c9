"""Finds days, hours and blocks in the week calendars, whatever the weekday and the hour."""

import datetime
import re

from pickers import COLUMN_PICKER, open_picker
from tools.drive.client import HEIGHT, centre

ONE_TO_ONE, GROUP = 1, 2
BLOCKS = UNPLANNED, PREPARED, FINISHED = "yykName", "ybkName", "ywcName"
PITCH = 750 / 8


def demo_day(server, offset=0):
    begin = server.call("get_course_info/", shop_id=1, course_id=1)["bespeak_begin_time"]
    return datetime.date.fromisoformat(begin[:10]) + datetime.timedelta(offset)


def day_caption(day):
    return f"{day.day:02}\n星期{'一二三四五六日'[day.weekday()]}"


def cell(app, day, hour):
    """A point in the upper half of that cell, which is scrolled into view."""
    for _ in range(4):
        tops = {int(node["text"][:-3]): node["y"] + node["height"] for node in app.nodes() if re.fullmatch(r"\d+:00", node["text"])}
        # The outermost labels may be cut off.
        known = sorted(tops)[len(tops) // 2]
        y = tops[known] - (hour - known) * PITCH - PITCH / 4
        if 260 < y < 1100:
            return (day.weekday() + 1.5) * PITCH, y
        app.drag(40, HEIGHT / 2, 40, HEIGHT / 2 + (400 if y < HEIGHT / 2 else -400), seconds=2)
    raise AssertionError(f"{hour}:00 does not come into view")


def block_at(app, day, hour):
    """The name of the block in the hour's first half, or None."""
    x, y = cell(app, day, hour)
    blocks = [node for node in app.nodes() if node["name"] in BLOCKS]
    hits = [node for node in blocks if abs(centre(node)[0] - x) < PITCH / 2 and 0 < y - node["y"] < node["height"]]
    return hits[-1]["name"] if hits else None


def counts(app):
    """The finished and the booked classes of the week shown."""
    [line] = [text for text in app.texts() if text.startswith("本周上课")]
    return tuple(map(int, re.findall(r"\d+", line)))


def turn(app, weeks):
    for _ in range(abs(weeks)):
        app.drag(*((650, 700, 150, 700) if weeks > 0 else (150, 700, 650, 700)))


def pick_slot(app, day, hour, kind, answer=None):
    """Taps a free cell and takes the times that the picker proposes, or those of `answer`."""
    x, y = cell(app, day, hour)
    params = open_picker(app, {"x": x, "y": y, "width": 0, "height": 0}, COLUMN_PICKER)
    answer = answer or f"{params['leftDefIndex']}|{params['rightDefIndex']}"
    app.java(COLUMN_PICKER, {"msgName": params["msgName"], "time": f"{answer}|{kind}"})


def book(server, day, begin, end, student=101, package=1):
    seat = {"student_id": student, "student_product_id": package}
    times = {"begin_time": f"{day} {begin}:00", "end_time": f"{day} {end}:00"}
    return server.call("add_course/", shop_id=1, student_list=[seat], movement_list=[], **times)["course_id"]
