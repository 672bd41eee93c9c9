"""Dates counted from today."""

from datetime import timedelta

from .. import dates


def days_ago(days):
    return (dates.current_day() - timedelta(days=days)).isoformat()


def birthday(age):
    """Of somebody in the middle of that year of life."""
    return days_ago(round((age + 0.5) * 365.25))
