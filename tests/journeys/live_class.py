"""Steps that lead through a live class."""

import re
import sqlite3
import time
from contextlib import closing

HOME, START_GROUP, START, REPORT, STUDENTS, LIVE = 3, 146, 147, 181, 182, 10000
EXERCISE, REST = 1, 2
STRAP = {"address": "02:00:00:00:10:01", "name": "HR-1001"}
PLAN_MEMBERS = "training_id", "movement_id", "value", "repetition", "weight"
SEAT_MEMBERS = "student_id", "student_product_id"


class FromJava:
    DEVICE_LIST, LINK, HEART_RATE, BLUETOOTH_OFF, DEVICE_CONNECTED = 10005, 10006, 10007, 10008, 10010


class ToJava:
    SHOW_STATUS_BAR, STOP_SCAN, CONNECT, DISCONNECT, LET_SCREEN_SLEEP, BLUETOOTH_SETTINGS, VIBRATE = 10, 14, 15, 16, 18, 19, 20


def open_today(app, begin):
    """Taps the workbench's class that begins then."""
    app.tap(app.scroll_to(begin))


def open_start(app, variant=""):
    """The screen before a class of today: 李娜's with a strap, or the "unplanned" one, to which no tap leads."""
    if variant:
        app.open(START, variant)
    else:
        open_today(app, "09:00")


def open_report(app):
    """Of 李娜's class of today, once it is finished: it then shows the time at which it was really taught."""
    app.tap(app.scroll_to("李娜"))


def report_strap(app, **then):
    """Answers as the Java side does when it has connected a strap."""
    app.java(FromJava.DEVICE_CONNECTED, STRAP, **then)
    app.java(FromJava.LINK, "1", **then)


def start_with_strap(app, variant=""):
    open_start(app, variant)
    report_strap(app)
    app.tap("开始上课")


def beat(app, rates):
    """One heart rate a second."""
    for rate in rates:
        app.java(FromJava.HEART_RATE, rate, settle=False)
        app.wait(1)
    app.settle()


def clock(app):
    """The seconds that the live screen or the class button shows."""
    [shown] = [text for text in app.texts() if re.fullmatch(r"\d\d:\d\d:\d\d", text)]
    hours, minutes, seconds = map(int, shown.split(":"))
    return hours * 3600 + minutes * 60 + seconds


def end_training(app, **then):
    app.tap("close")
    app.tap("结束训练", **then)


def send_the_end(app, server):
    """Taps 确认结课 while the server holds its answer, and runs the app in short steps until the end has gone: it goes
    once the outbox has written the class's last batch, which the app hears of at its next frame."""
    app.tap("确认结课", settle=False)
    deadline = time.monotonic() + 60
    while not server.requests("finish_course/"):
        assert time.monotonic() < deadline, "the end did not go"
        time.sleep(0.02)
        app.wait(0.05)


def save_on_a_tablet(server, course_id, students=None):
    """Saves the class again from a second device signed in as the same coach, with its plan as it is and its
    students, or others; the server gives the plan rows new ids."""
    tablet = server.client()
    course = tablet.call("get_course_info/", course_id=course_id, with_movement=1, with_student=1, with_analyze=0)
    plan = [{name: row[name] for name in PLAN_MEMBERS} for row in course["movement_list"]]
    seats = students or [{name: row[name] for name in SEAT_MEMBERS} for row in course["student_list"]]
    times = {"begin_time": course["bespeak_begin_time"], "end_time": course["bespeak_end_time"]}
    tablet.call("update_course/", course_id=course_id, **times, movement_list=plan, student_list=seats)


def uploaded(server):
    """Every heart rate that the server got, with its phase."""
    batches = server.requests("upload_course_hr/")
    return [(batch["data_type"], int(rate)) for batch in batches for rate in batch["hr_data"].split("_")]


def unsent(app):
    """The rates of each batch that the app's outbox holds and has not given up, as the server would be sent them. The
    database is locked for the app while it runs, which tells it."""
    if app.running():
        return app.unsent()
    path = app.writable / "Outbox.db"
    if not path.exists():
        return []
    with closing(sqlite3.connect(path)) as database:
        return [rates for (rates,) in database.execute("SELECT rates FROM batch WHERE state != 'given up' ORDER BY id")]


def lines_shown(app, ending, seconds=6):
    """The lines ending so that the app shows over that many of its seconds, in order; a line shown twice is there
    twice."""
    shown, before = [], set()
    for _ in range(int(seconds * 10)):
        now = {text for text in app.texts() if text.endswith(ending)}
        shown += sorted(now - before)
        before = now
        app.wait(0.1)
    return shown
