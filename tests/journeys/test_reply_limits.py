"""Hostile replies to the workbench's first request and to the member list, each just within or past a limit of its kind.

A reply past a limit is a failed transfer: the network tip shows, the log says why, and the app lives within a bounded
share of the memory. One just within it is read, at no greater cost.
"""

import pytest
from account import HOME
from answering import answers_once_released

WORKBENCH, MEMBERS = "get_course_list/", "get_student_list/"
FAILED = "网络连接失败，请稍后重试"
MEGABYTE = 1 << 20
# Above what the app held before the request.
SHARE_MB = 250


def rows(part, times, last=None):
    """A reply whose rows are the part so many times."""
    head, tail = '{"code":0,"data":{"rows":[', "]}}"
    return {"body": [head, part + ",", (last or part) + tail], "repeat": times - 1}


def padded(size):
    """A reply of no rows, padded with blanks to `size` bytes."""
    head, tail = '{"code":0,"data":{"rows":[]}', "}"
    return {"body": [head, " ", tail], "repeat": size - len(head) - len(tail)}


def zeros_in_rows(count):
    """The issue's bomb: 64 KB of gzip."""
    return rows("0", count) | {"gzip": True}


def nested(size):
    """Opening brackets, `size` of them."""
    return {"body": ["", "[", ""], "repeat": size}


# The workbench asks for one day's courses: 1 MB, 256 K values, arrays of 5,000 and as many rows in all.
WORKBENCH_REPLIES = {
    "33,000,000 zeros in rows, gzipped": (zeros_in_rows(33_000_000), "The reply is larger than 1 MB"),
    "63.9 MB of nesting, gzipped": (nested(int(63.9 * MEGABYTE)) | {"gzip": True}, "The reply is larger than 1 MB"),
    "bytes, just past": (padded(MEGABYTE + 1), "The reply is larger than 1 MB"),
    "bytes, just within": (padded(MEGABYTE), None),
    "nesting, just past": (nested(MEGABYTE // 2), "more than 16 levels deep"),
    "cheap values, just past": (rows("[" + ",".join(["0"] * 4_999) + "]", 53), "more than 262144 values"),
    "cheap values, just within": (rows("[" + ",".join(["0"] * 4_999) + "]", 52), None),
    "elements, just past": (rows("0", 5_001), "an array of more than 5000 elements"),
    "elements, just within": (rows("0", 5_000), None),
    "courses, just past": (rows('{"course_id":1,"course_student_list":[{"student_id":1}]}', 2_501), "more than 5000 rows"),
    "courses, just within": (rows('{"course_id":1,"course_student_list":[{"student_id":1}]}', 2_500), None),
}

# The member list is a studio's: 64 MB, 4 M values and arrays of 150,000.
MEMBER_REPLIES = {
    "63 MB of rows of one member": (rows('{"student_id":1}', 3_900_000), "an array of more than 150000 elements"),
    "33,000,000 zeros in rows, gzipped": (zeros_in_rows(33_000_000), "an array of more than 150000 elements"),
    "63.9 MB of nesting, gzipped": (nested(int(63.9 * MEGABYTE)) | {"gzip": True}, "more than 16 levels deep"),
    "bytes, just past": (padded(64 * MEGABYTE + 1), "The reply is larger than 64 MB"),
    "bytes, just within": (padded(64 * MEGABYTE), None),
    "cheap values, just past": (rows("[" + ",".join(["0"] * 29) + "]", 140_000), "more than 4194304 values"),
    "cheap values, just within": (rows("[" + ",".join(["0"] * 29) + "]", 130_000), None),
    "rows of one member, just past": (rows('{"student_id":1}', 150_001), "an array of more than 150000 elements"),
    "rows of one member, just within": (rows('{"student_id":1}', 150_000), None),
    "rows in rows, just past": (rows("[{},{}]", 100_001), "more than 300000 rows"),
}


def assert_within_its_share(app, before):
    _, peak = app.memory()
    assert peak - before < SHARE_MB, f"{peak - before:.0f} MB above the {before:.0f} MB before the request"


def assert_told(app, path, cause):
    lines = [line for line in app.log().splitlines() if f"{path} failed: " in line]
    assert len(lines) == 1 and cause in lines[0], lines
    assert app.screens()[0] == HOME


def answer_next_hostile(app, server, path, reply):
    """Arms the server with a reply of the table; gives what it must cause and the app's memory before it."""
    how, cause = reply
    server.answer_next(path, **how)
    before, _ = app.memory()
    app.forget_peak()
    return cause, before


def assert_refused_or_read(app, path, cause):
    """A reply past a limit is a failed transfer that the log tells of; one within is read as any other."""
    if cause:
        assert_told(app, path, cause)
    else:
        app.settle()
        assert f"{path} failed" not in app.log()


@pytest.mark.parametrize("name", WORKBENCH_REPLIES)
def test_hostile_replies_to_the_workbench(coach, server, name):
    cause, before = answer_next_hostile(coach, server, WORKBENCH, WORKBENCH_REPLIES[name])
    # The workbench loads again when the app comes back.
    coach.background()
    coach.foreground(**({"until": FAILED} if cause else {}))
    assert len(server.requests(WORKBENCH)) == 2
    assert_within_its_share(coach, before)
    assert_refused_or_read(coach, WORKBENCH, cause)


@pytest.mark.parametrize("name", MEMBER_REPLIES)
def test_hostile_replies_to_the_member_list(coach, server, name):
    cause, before = answer_next_hostile(coach, server, MEMBERS, MEMBER_REPLIES[name])
    coach.open_tab("学员", **({"until": FAILED} if cause else {}))
    assert_within_its_share(coach, before)
    assert_refused_or_read(coach, MEMBERS, cause)
    # The next load is read as usual.
    coach.background()
    coach.foreground()
    assert "白建国" in coach.texts()


def test_the_gzipped_bomb_at_three_starts(coach, server):
    coach.restart()
    _, usual = coach.memory()
    server.answer_all(WORKBENCH, **zeros_in_rows(33_000_000))
    for start in range(1, 4):
        coach.restart(until=FAILED)
        assert coach.screens()[0] == HOME
        # Above the peak of a start that got the usual reply.
        assert_within_its_share(coach, usual)
        lines = [line for line in coach.log().splitlines() if f"{WORKBENCH} failed: " in line]
        assert len(lines) == start and "The reply is larger than 1 MB" in lines[-1]


# A member list just within the studio's limits that is long to read: 150,000 rows of long members, 62.7 MB, each
# read into a record, and all of one member, so that the screen then builds a short list.
def one_member_in_rows(name, times):
    return rows(
        '{"student_id":1,"nickname":"' + name + '","sex":1,"total_course":20,"finished_course":3,"student_products":2,'
        '"student_target_score":88.5,"account":"' + "1" * 290 + '"}',
        times,
    )


def test_the_app_ends_in_good_order_while_a_long_member_list_is_read(coach, server):
    server.answer_next(MEMBERS, **one_member_in_rows("读完了", 150_000))
    coach.open_tab("学员", settle=False)
    server.wait_for(MEMBERS)
    # It raises on an exit status other than 0 or a fault in the log.
    coach.quit()


def test_the_main_thread_answers_while_a_long_member_list_is_read(coach, server):
    # Held back until the tab has opened, so that what follows is the transfer and the reading alone.
    server.answer_next(MEMBERS, hold=True, **one_member_in_rows("读完了", 150_000))
    coach.open_tab("学员", settle=False)
    longest, span = answers_once_released(coach, server, MEMBERS, lambda texts: "读完了" in texts)
    # Most of that time goes to the parsing, on the network thread too. Read on the main thread, the rows held one
    # answer for a quarter of it.
    assert longest < span / 10, (longest, span)
