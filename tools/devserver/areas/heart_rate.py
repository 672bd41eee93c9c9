"""What the server makes of heart rates."""

from itertools import groupby

EXERCISE, REST = 1, 2
ASSUMED_AGE = 30
DANGEROUSLY_LOW = 45
RESTING_RATE = 60
CALORIES_PER_BEAT = 0.1  # above the resting rate


def limits(age):
    highest = 220 - (age or ASSUMED_AGE)
    return {
        "excellent_hr_low_limit": highest * 60 // 100,
        "excellent_hr_upper_limit": highest * 85 // 100,
        "dangerous_hr_low_limit": DANGEROUSLY_LOW,
        "dangerous_hr_upper_limit": highest * 95 // 100,
    }


class Recording:
    """All that one member's strap sent during one class."""

    def __init__(self, db, seat_id):
        batches = db.run("SELECT phase, interval_ms, samples FROM heart_rate_batch WHERE seat_id = ?", seat_id)
        self._samples = [(phase, ms, int(rate)) for phase, ms, rates in batches for rate in rates.split("_")]

    def runs(self):
        """One list of rates for each stretch of exercise or rest."""
        return [[rate for _, _, rate in run] for _, run in groupby(self._samples, key=lambda sample: sample[0])]

    def calories(self):
        beats = sum(max(rate - RESTING_RATE, 0) * ms / 60_000 for _, ms, rate in self._samples)
        return round(beats * CALORIES_PER_BEAT, 2)

    def analysis(self, student):
        low, high = student["excellent_hr_low_limit"], student["excellent_hr_upper_limit"]
        return {
            "exercise_time_ratio": self._percent(sum(phase == EXERCISE for phase, _, _ in self._samples)),
            "excellent_exercise_ratio": self._percent(sum(low <= rate <= high for _, _, rate in self._samples)),
        }

    def _percent(self, count):
        return 100 * count // max(len(self._samples), 1)
