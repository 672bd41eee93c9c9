"""One SQLite connection with rows as dictionaries. Values are always bound; names come from the code alone."""

import sqlite3
import threading
from contextlib import contextmanager

from . import dates


class Database:
    """The studio's rows, in tables that `migration.prepare` has made or brought up to date."""

    def __init__(self, path, pictures):
        self._lock = threading.Lock()
        self._connection = sqlite3.connect(path, check_same_thread=False)
        self._connection.row_factory = sqlite3.Row
        self._connection.create_function("picture_url", 1, pictures.url)
        self._connection.create_function("age", 1, dates.age)
        self._connection.executescript("PRAGMA journal_mode = WAL; PRAGMA synchronous = OFF; PRAGMA foreign_keys = ON")

    @contextmanager
    def transaction(self):
        """One at a time; an exception undoes it."""
        with self._lock, self._connection:
            yield

    def is_empty(self):
        return not self.value("SELECT count(*) FROM user")

    def run(self, sql, *values, **named):
        return self._connection.execute(sql, named or values)

    def all(self, sql, *values, **named):
        return [dict(row) for row in self.run(sql, *values, **named)]

    def one(self, sql, *values, **named):
        row = self.run(sql, *values, **named).fetchone()
        return dict(row) if row else None

    def value(self, sql, *values, **named):
        row = self.run(sql, *values, **named).fetchone()
        return row[0] if row else None

    def column(self, sql, *values, **named):
        return [row[0] for row in self.run(sql, *values, **named)]

    def get(self, table, row_id):
        return self.one(f"SELECT * FROM {table} WHERE rowid = ?", row_id)

    def insert(self, table, **columns):
        """Returns the new row's id."""
        marks = ", ".join("?" * len(columns))
        return self.run(f"INSERT INTO {table} ({', '.join(columns)}) VALUES ({marks})", *columns.values()).lastrowid

    def update(self, table, row_id, **columns):
        if columns:
            assignments = ", ".join(f"{name} = ?" for name in columns)
            self.run(f"UPDATE {table} SET {assignments} WHERE rowid = ?", *columns.values(), row_id)
