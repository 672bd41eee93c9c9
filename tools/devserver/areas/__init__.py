"""The handlers, one module for each area."""

from . import accounts  # noqa: F401
