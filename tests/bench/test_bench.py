"""How the bench reports its rows."""

import re

import pytest

from tools.bench.bench import SAY, Groups, compared, report, verdict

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
    "figures, references, chosen, within",
    [
        # Rounds that a busy moment held up, most of them, are passed over.
        ([9.0, 9.4, 5.1, 8.0, 7.7], [5.0, 5.0, 5.0, 5.2, 5.0], (5.1, 5.0), True),
        # A held-up reference makes its round the most lenient.
        ([5.5, 5.0, 5.2], [5.0, 9.0, 5.0], (5.0, 9.0), True),
        ([3.0, 6.0], [0, 5.0], (6.0, 5.0), False),
        # A change of the work itself puts every round over.
        ([6.0, 6.3, 5.6], [5.0, 5.1, 5.0], (5.6, 5.0), False),
    ],
)
def test_two_figures_are_compared_in_the_round_least_over_so_that_only_a_change_fails(figures, references, chosen, within):
    name, value, reference_name, reference, unit, limit = compared("that frame", figures, "with 20", references, "ms", 1.1)
    assert (name, reference_name, unit, limit) == ("that frame", "with 20", "ms", 1.1)
    assert (value, reference) == chosen
    assert verdict(value, reference, limit) is within
