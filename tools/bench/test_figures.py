"""The bench's rows on the release build: a slower launch or frame fails its row, and an unchanged build passes, however
busy the machine; where it is too busy for a row to show either, the check fails and says so. Run by ./run --bench
--check."""

import subprocess
from contextlib import ExitStack

import pytest

from tools.bench import bench
from tools.drive import client

RELEASE = client.ROOT / "build" / "release"
MEMBERS = 20


@pytest.fixture(scope="module")
def studio():
    subprocess.run([client.ROOT / "tools" / "build", "release", "vantor-drive", "vantor-bench"], check=True, stdin=subprocess.DEVNULL)
    with pytest.MonkeyPatch.context() as patch, ExitStack() as stack:
        patch.setattr(client, "DRIVER", RELEASE / "vantor-drive")
        patch.setattr(bench.Studio, "programs", RELEASE)
        patch.setattr(bench.Studio, "group", stack.enter_context(bench.apart()))
        yield bench.Studio(stack, MEMBERS)


def launch_row(studio):
    return bench.launched(*bench.launches(studio))


def frame_row(studio):
    return bench.scrolling(*bench.rounds(studio.measure_members), MEMBERS)


@pytest.mark.parametrize(
    "slower, judged",
    [
        ("", {launch_row: "ok", frame_row: "ok"}),
        ("launch 0.15", {launch_row: "OVER"}),
        # Work that a start hands to threads of its own, where they wait for one another.
        ("launch 25 ms on 16 threads", {launch_row: "OVER"}),
        ("frame 0.15", {frame_row: "OVER"}),
    ],
)
def test_a_launch_or_a_frame_made_slower_fails_its_row(studio, slower, judged, monkeypatch):
    monkeypatch.setenv("VANTOR_BENCH_SLOWER", slower)
    for row_of, expected in judged.items():
        why = bench.unshown(row_of(studio), expected)
        assert why is None, why
