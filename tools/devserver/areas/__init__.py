"""The handlers, one module for each area."""

from . import accounts, bodies, catalogue, courses, live, members, orders, products, reports, shops, staff  # noqa: F401
