"""How the bench reports its rows."""

import re

import pytest

from tools.bench.bench import BUSY, SAY, Groups, Row, compared, held_up, in_turns, launched, mark, report, unshown

LONG = "memory, 20 flat PNG avatars of 8192 x 8192 arrive, with a name longer than any other"
ROWS = [
    ("a frame", 1.0, "with 20", 1.0, "ms", 1.2),
    (LONG, 1234.5, "of 96 x 96", 12.25, "MB", SAY),
    ("building the list of 10,000", 30.0, "of 1,000", 2.0, "ms", 10.5),
    ("frames in 10 s at rest, each tab", 0, "", 0, "", None),
    ("frames while hidden", 3, "", 0, "", None),
]


@pytest.mark.parametrize(
    "rows, status, last",
    [
        (ROWS[:2], 0, "1 of 1 within their limits"),
        (ROWS, 1, "2 of 4 within their limits; over: building the list of 10,000; frames while hidden"),
        (
            ROWS[:2] + [Row("launch to the first screen", 90.0, "bare JVM and GL", 100.0, "ms", 1.1, unsettled=True)],
            2,
            "1 of 1 within their limits; the machine was too busy to measure launch to the first screen",
        ),
    ],
)
def test_a_row_over_its_limit_fails_the_bench_and_is_named_last(rows, status, last, capsys):
    assert report(rows) == status
    assert capsys.readouterr().out.splitlines()[-1] == last


def test_columns_stay_aligned_past_a_long_name(capsys):
    report(ROWS)
    lines = capsys.readouterr().out.splitlines()[:-1]

    def end_of_figure(line, name, value):
        figure = f"{value:.0f}" if isinstance(value, int) else f"{value:.2f}"
        return line.index(figure, line.index(name) + len(name)) + len(figure)

    assert len({end_of_figure(line, row[0], row[1]) for line, row in zip(lines, ROWS)}) == 1
    assert len({line.index(row[2]) for line, row in zip(lines, ROWS) if row[2]}) == 1
    ratios = [re.search(r"\d\.\d\d x\b", line) for line in lines]
    assert len({ratio.end() for ratio in ratios if ratio}) == 1


def test_each_group_is_told_once_it_is_whole(capsys):
    groups = Groups()
    told = groups.told(iter(ROWS[:3]))
    next(told), next(told)
    groups.measuring()
    assert capsys.readouterr().out == "Measured a frame and 1 more\n"
    assert list(told) == [ROWS[2]]
    assert capsys.readouterr().out == "Measured building the list of 10,000, 1 over its limit\n"


@pytest.mark.parametrize(
    "figures, references, reached, judged",
    [
        # Busy moments of the reference no longer lower the row, nor do those of the figure raise it.
        (
            [5.4, 5.5, 5.4, 5.6, 9.4, 5.5, 5.4, 8.7, 5.5, 5.4],
            [5.0, 9.0, 5.1, 5.0, 9.5, 5.0, 8.0, 5.1, 9.0, 5.0],
            (5.4, 5.0),
            "ok",
        ),
        # Work made 15% slower is over, whichever rounds the machine held up.
        (
            [6.3, 6.4, 6.3, 9.0, 6.35, 6.3, 6.6, 6.4, 6.3, 7.0],
            [5.5, 5.6, 5.5, 5.5, 8.0, 5.5, 5.6, 5.5, 9.0, 5.5],
            (6.3, 5.5),
            "OVER",
        ),
        # A lone round far below the others is one that the machine held up less than the rest: on a machine that
        # busy the row says nothing.
        ([9.0, 9.4, 5.1, 8.0, 7.7, 9.2, 8.8, 8.1, 9.5, 7.9], [5.0] * 10, (7.7, 5.0), BUSY),
        ([5.5] * 10, [9.0, 4.0, 8.0, 7.5, 9.2, 8.5, 8.8, 9.1, 7.9, 8.0], (5.5, 7.5), BUSY),
    ],
)
def test_two_figures_are_compared_by_what_a_fifth_of_the_rounds_of_each_reach(figures, references, reached, judged):
    row = compared("that frame", figures, "with 20", references, "ms", 1.1)
    assert (row.name, row.reference_name, row.unit, row.limit) == ("that frame", "with 20", "ms", 1.1)
    assert (row.value, row.reference) == reached
    assert mark(row) == judged


@pytest.mark.parametrize(
    "pressure, held",
    [
        # The time in which the group's tasks waited while others had their processors, not that in which some of
        # them waited for one another.
        ("some avg10=9.50 avg60=2.00 avg300=0.50 total=91000\nfull avg10=0.10 avg60=0.00 avg300=0.00 total=1200\n", 1200),
        # A kernel that does not tell it.
        ("some avg10=9.50 avg60=2.00 avg300=0.50 total=91000\n", None),
        (None, None),
    ],
)
def test_a_round_is_held_up_by_the_time_in_which_others_had_the_processors_that_the_bench_waited_for(pressure, held, tmp_path):
    if pressure is not None:
        (tmp_path / "cpu.pressure").write_text(pressure)
    assert held_up(tmp_path) == held


def launches(totals, held):
    return {"total": totals, "held up": held}


@pytest.mark.parametrize(
    "own, bare, reached, judged",
    [
        # Beside 30 busy processes the app's launch, of more threads, lost more than the bare one: the machine was too
        # busy for the row to say anything.
        (launches([145] * 10, [0.8] * 10), launches([100] * 10, [0.7] * 10), (145, 100), BUSY),
        # The rounds that it held up are left out, and the row stands on those that it let be.
        (launches([110] * 6 + [150] * 4, [0.02] * 6 + [0.2] * 4), launches([100] * 10, [0.02] * 10), (110, 100), "ok"),
        # Not where it left too few to stand on.
        (launches([110] * 4 + [150] * 6, [0.02] * 4 + [0.2] * 6), launches([100] * 10, [0.02] * 10), (150, 100), BUSY),
        # A machine that does not tell how long its processes waited has every round counted.
        (launches([110] * 10, [None] * 10), launches([100] * 10, [None] * 10), (110, 100), "ok"),
        # A launch 60 % slower in 14 rounds of 30, those in which its own threads contended, is over.
        (launches([110, 176] * 14 + [110] * 2, [0.01] * 30), launches([100] * 30, [0.01] * 30), (176, 100), "OVER"),
        # As is one that its own threads make 30 % slower in every round.
        (launches([130] * 30, [0.01] * 30), launches([100] * 30, [0.01] * 30), (130, 100), "OVER"),
        # A few rounds that something else made longer move it not.
        (launches([110] * 20 + [150] * 10, [0.01] * 30), launches([100] * 24 + [140] * 6, [0.01] * 30), (110, 100), "ok"),
    ],
)
def test_a_launch_stands_on_the_rounds_that_no_other_process_held_up(own, bare, reached, judged):
    row = launched(own, bare)
    assert (row.value, row.reference) == reached
    assert mark(row) == judged


@pytest.mark.parametrize(
    "frames, bare, chosen, judged",
    [
        # A round that the machine held up, in its frames or in its bare ones, moves neither the row nor its verdict.
        ([31.0, 31.5, 40.1, 30.5, 31.2], [30.5, 30.6, 31.0, 30.3, 40.0], (31.0, 30.5), "ok"),
        # Frames made 15% slower are over, though one round's bare frames were held up more than its own.
        ([35.3, 35.1, 34.5, 46.0, 35.5], [31.0, 30.5, 30.4, 44.0, 30.2], (35.3, 31.0), "OVER"),
        # Frames that stand a little under their limit in some rounds and over it in others say nothing.
        ([32.0, 34.5, 33.6, 35.0, 32.7], [30.0] * 5, (33.6, 30.0), BUSY),
    ],
)
def test_frames_are_compared_round_by_round_with_the_bare_ones_drawn_in_turns_with_them(frames, bare, chosen, judged):
    row = in_turns("a frame", frames, "bare GL", bare, "ms", 1.1)
    assert (row.name, row.reference_name, row.unit, row.limit) == ("a frame", "bare GL", "ms", 1.1)
    assert (row.value, row.reference) == chosen
    assert mark(row) == judged


def test_a_group_tells_its_rows_that_the_machine_was_too_busy_to_measure(capsys):
    groups = Groups()
    busy = Row("launch to the first screen", 90.0, "bare JVM and GL", 100.0, "ms", 1.1, unsettled=True)
    list(groups.told(iter([busy, ROWS[2]])))
    out = capsys.readouterr().out
    assert out == "Measured launch to the first screen and 1 more, 1 over its limit, 1 unmeasured, the machine being too busy\n"


LAUNCH = Row("launch to the first screen", 120.0, "bare JVM and GL", 100.0, "ms", 1.15)


@pytest.mark.parametrize(
    "row, expected, why",
    [
        (LAUNCH, "OVER", None),
        (LAUNCH._replace(value=110.0), "ok", None),
        # A row that the machine was too busy to measure shows neither, and fails the check.
        (LAUNCH._replace(unsettled=True), "OVER", "the machine was too busy to show that launch to the first screen is OVER"),
        (LAUNCH._replace(value=110.0, unsettled=True), "ok", "the machine was too busy to show that launch to the first screen is ok"),
        (LAUNCH._replace(value=110.0), "OVER", "launch to the first screen is ok, not OVER: 110.00 ms beside 100.00 ms, at most 1.15 x"),
    ],
)
def test_the_check_fails_a_row_that_does_not_show_its_mark_and_says_why(row, expected, why):
    assert unshown(row, expected) == why
