"""What the bench's programs tell, as the bench reads it, from the build that the journeys use."""

from contextlib import ExitStack

from tools.bench.bench import Studio


def test_a_launch_tells_its_moments_in_the_order_they_came():
    # The moments lie some hours along the monotonic clock, where six significant digits step by 100 ms.
    with ExitStack() as stack:
        studio = Studio(stack, 20)
        figures = studio.measure("launch", folder=studio.folder / "new")
    assert 0 < figures["vm"] < figures["screen"] < figures["first frame"] < figures["total"], figures
    assert figures["held up"] is None or figures["held up"] >= 0, figures
