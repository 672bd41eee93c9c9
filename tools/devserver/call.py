"""What a handler gets: the request's members, checked as they are read, and who is asking."""

import math
from contextlib import contextmanager
from datetime import datetime
from functools import cached_property

from . import dates
from .refusal import Code, Refusal, require

COACH, MANAGER = 1, 2
TIME_TYPES = {1: "day", 2: "week", 3: "month"}


@contextmanager
def _reading(name):
    try:
        yield
    except (ValueError, TypeError, KeyError, OverflowError):
        raise Refusal(Code.INVALID, f"参数错误：{name}") from None


class Members:
    """An absent member reads as 0 or empty; one that makes no sense refuses the request."""

    def __init__(self, members):
        self._members = members

    def has(self, name):
        return name in self._members

    def integer(self, name):
        with _reading(name):
            return _int32(self._members.get(name, 0))

    def decimal(self, name):
        with _reading(name):
            value = float(self._members.get(name) or 0)
            if not math.isfinite(value) or value < 0:
                raise ValueError
            return value

    def text(self, name):
        with _reading(name):
            return str.encode(self._members.get(name, "")).decode()

    def date(self, name):
        """A time of day after the date is dropped."""
        text = self.text(name).strip()
        with _reading(name):
            return text and datetime.strptime(text.split()[0], dates.DATE).date().isoformat()

    def time(self, name):
        with _reading(name):
            return datetime.strptime(self.text(name), dates.TIME).isoformat(" ")

    def integers(self, name):
        with _reading(name):
            return [_int32(value) for value in self._members.get(name, [])]

    def records(self, name):
        with _reading(name):
            return [Members(dict(record)) for record in self._members.get(name, [])]

    def filters(self, *names):
        return {name: self.integer(name) for name in names}

    def time_period(self):
        """Of a list; all time for time type 0."""
        kind = self.integer("time_type")
        with _reading("time_type"):
            return dates.period(TIME_TYPES[kind], self.integer("time_value")) if kind else dates.ALL_TIME

    def date_period(self):
        """Of a report."""
        with _reading("date_type"):
            return dates.period(self.text("date_type"), self.integer("date_value"))

    def page(self, rows):
        """Limit 0 means all."""
        offset, limit = max(self.integer("offset"), 0), self.integer("limit")
        return rows[offset : offset + limit] if limit > 0 else rows[offset:]


def _int32(value):
    if not -(2**31) <= int(value) < 2**31:
        raise ValueError
    return int(value)


class Call(Members):
    def __init__(self, request, user, db, pictures):
        super().__init__(request.members)
        self.files = request.files
        self.user = user
        self.db = db
        self.pictures = pictures

    @property
    def user_id(self):
        return self.user["user_id"]

    @property
    def shop_id(self):
        """The shop that the request names; reading it refuses a user who does not work there."""
        require(self._role, "您不是该店铺的员工", Code.FORBIDDEN)
        return self.integer("shop_id")

    @property
    def is_manager(self):
        return self._role == MANAGER

    def require_manager(self):
        require(self.is_manager, "只有店长可以进行此操作", Code.FORBIDDEN)

    @cached_property
    def _role(self):
        query = "SELECT staff_role FROM staff WHERE shop_id = ? AND staff_id = ?"
        return self.db.value(query, self.integer("shop_id"), self.user_id)

    def rows(self, sql, *values, **named):
        """The usual list reply: the page that the request asks for."""
        return {"rows": self.page(self.db.all(sql, *values, **named))}


def pick(row, *names):
    return {name: row[name] for name in names}


def given(**columns):
    """Without the zeros and empty texts, by which a request says "unchanged"."""
    return {name: value for name, value in columns.items() if value}
