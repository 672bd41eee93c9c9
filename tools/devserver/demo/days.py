"""Dates counted from today."""

from datetime import date, timedelta


def days_ago(days):
    return (date.today() - timedelta(days=days)).isoformat()


def birthday(age):
    """Of somebody in the middle of that year of life."""
    return days_ago(round((age + 0.5) * 365.25))
