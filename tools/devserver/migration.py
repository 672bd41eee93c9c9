"""Brings the database of a state folder that an older server made up to today's tables.

A database's version is its `user_version`. `schema.sql` is version 1; each later change of the tables is one step at
the end of `STEPS`, which takes the version before it to the next. A new folder goes through the same steps as an old
one, so a step that does not work fails at once. Neither `schema.sql` nor a step that others may have run changes.

A step is SQL, run in one transaction with the new version. Where the data that a folder holds cannot be carried over,
the step is a `Refusal`: a new folder runs its SQL, and for an older one the server does not start and says in one line
what to do.
"""

import sqlite3
from dataclasses import dataclass
from pathlib import Path

SCHEMA = Path(__file__).with_name("schema.sql")


@dataclass(frozen=True)
class Refusal:
    """A change that no step can make to data that a folder holds. `why` completes "which cannot be carried over: "."""

    sql: str
    why: str


# Step i takes version i + 1 to i + 2.
STEPS = [
    # The span of a heart-rate batch, by which the server knows a batch that the app sends again.
    """ALTER TABLE heart_rate_batch ADD COLUMN begin_time INTEGER NOT NULL DEFAULT 0;
       ALTER TABLE heart_rate_batch ADD COLUMN end_time INTEGER NOT NULL DEFAULT 0;""",
]


class Refused(Exception):
    """The one line that tells what to do with a folder that this server cannot use."""


def version(steps=STEPS):
    return len(steps) + 1


def prepare(path, steps=STEPS):
    """Makes the database at `path` or brings it up to date; raises `Refused` and leaves it untouched when it cannot."""
    connection = sqlite3.connect(path, isolation_level=None)
    try:
        # Table changes that rebuild a table need the references off; each step is checked for them at its end.
        connection.execute("PRAGMA foreign_keys = OFF")
        _bring_up_to_date(connection, Path(path).parent, steps)
    finally:
        connection.close()


def _bring_up_to_date(connection, folder, steps):
    found = _version_of(connection)
    latest = version(steps)
    if found > latest:
        raise Refused(
            f"The state folder {folder} was made by a newer development server (version {found}, this one knows "
            f"{latest}): start this one with another --state DIR, or use the newer one."
        )
    refusal = next((step for step in steps[found - 1 :] if isinstance(step, Refusal)), None) if found else None
    if refusal:
        raise Refused(
            f"The state folder {folder} holds version {found} of the development server's data, which cannot be "
            f"carried over: {refusal.why}. Remove the folder, or start with another --state DIR, for a new demo studio."
        )
    if found == 0:
        _run(connection, SCHEMA.read_text(encoding="utf-8"), 1)
        found = 1
    elif not _stamp(connection):
        _run(connection, "", 1)
    for reached, step in enumerate(steps[found - 1 :], start=found + 1):
        _run(connection, step.sql if isinstance(step, Refusal) else step, reached)


def _stamp(connection):
    return connection.execute("PRAGMA user_version").fetchone()[0]


def _version_of(connection):
    # Folders made before the database carried a version hold version 1.
    return _stamp(connection) or (1 if connection.execute("SELECT count(*) FROM sqlite_schema").fetchone()[0] else 0)


def _run(connection, sql, reached):
    try:
        connection.executescript(f"BEGIN; {sql}\n;")
        broken = connection.execute("PRAGMA foreign_key_check").fetchall()
        if broken:
            raise sqlite3.IntegrityError(f"version {reached} leaves rows that refer to none: {broken[:3]}")
        connection.execute(f"PRAGMA user_version = {int(reached)}")
        connection.execute("COMMIT")
    except sqlite3.Error:
        if connection.in_transaction:
            connection.execute("ROLLBACK")
        raise
