"""Local dates and times as they travel, and the periods of calendars and reports."""

from datetime import date, datetime, timedelta
from typing import NamedTuple

DATE = "%Y-%m-%d"
TIME = "%Y-%m-%d %H:%M:%S"


class Period(NamedTuple):
    """Both days belong to it."""

    first: str
    last: str


ALL_TIME = Period("0001-01-01", "9999-12-31")

# When set, the clock stands still at this local time.
_frozen = None


def freeze(moment):
    """Makes every later reading of the clock give `moment`, a text of the form TIME."""
    global _frozen
    _frozen = datetime.strptime(moment, TIME)


def is_frozen():
    return _frozen is not None


def current():
    return _frozen or datetime.now()


def current_day():
    return current().date()


def now(**offset):
    return (current() + timedelta(**offset)).strftime(TIME)


def today():
    return current_day().isoformat()


def age(birthday):
    """In whole years; 0 without a birthday."""
    if not birthday:
        return 0
    born, day = date.fromisoformat(birthday), current_day()
    return max(0, day.year - born.year - ((day.month, day.day) < (born.month, born.day)))


def period(kind, step=0, day=None):
    """The "day", "week" (from Monday) or "month" that lies `step` of its kind from the one that holds `day`."""
    day = day or current_day()
    if kind == "day":
        first = last = day + timedelta(days=step)
    elif kind == "week":
        first = day + timedelta(weeks=step, days=-day.weekday())
        last = first + timedelta(days=6)
    elif kind == "month":
        first, last = _first_of_month(day, step), _first_of_month(day, step + 1) - timedelta(days=1)
    else:
        raise ValueError(kind)
    return Period(first.isoformat(), last.isoformat())


def _first_of_month(day, step):
    year, month = divmod(day.year * 12 + day.month - 1 + step, 12)
    return date(year, month + 1, 1)
