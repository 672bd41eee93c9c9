"""A state folder that an older development server made, under today's server."""

import sqlite3
import subprocess
import sys

import pytest

from tools.devserver import credentials, demo, migration
from tools.devserver.control import ROOT, DevServer
from tools.devserver.deployment import Deployment


def version_of(path):
    with sqlite3.connect(path) as database:
        return database.execute("PRAGMA user_version").fetchone()[0]


def older_folder(path, found, password):
    """What a server of version `found` (0: before the versions) left: the demo account, its shop and a changed name."""
    database = path / "studio.sqlite"
    migration.prepare(database, steps=[])
    with sqlite3.connect(database) as made:
        made.execute(
            "INSERT INTO user (user_id, account, password_hash, nickname) VALUES (1, ?, ?, '旧的')",
            (demo.ACCOUNT, credentials.hash_password(password)),
        )
        made.execute("INSERT INTO shop (shop_id, creater_id, shop_name) VALUES (1, 1, '旧店')")
        made.execute("INSERT INTO staff (shop_id, staff_id, staff_role) VALUES (1, 1, 1)")
    migration.prepare(database, steps=migration.STEPS[: max(found, 1) - 1])
    with sqlite3.connect(database) as stamped:
        stamped.execute(f"PRAGMA user_version = {found}")
    return database


@pytest.mark.parametrize("found", range(migration.version()))
def test_a_folder_of_an_older_server_keeps_its_studio_and_signs_in(tmp_path, found):
    database = older_folder(tmp_path, found, Deployment(tmp_path).demo_password)

    with DevServer(tmp_path) as server:
        assert server.client().call("get_user_info/")["nickname"] == "旧的"
        assert [shop["shop_name"] for shop in server.call("get_shop_list/")["rows"]] == ["旧店"]
    assert version_of(database) == migration.version()


def test_a_folder_that_cannot_be_used_stops_the_start_with_one_line(tmp_path):
    migration.prepare(tmp_path / "studio.sqlite")
    with sqlite3.connect(tmp_path / "studio.sqlite") as newer:
        newer.execute(f"PRAGMA user_version = {migration.version() + 1}")

    command = [sys.executable, "-m", "tools.devserver", "--state", tmp_path]
    started = subprocess.run(command, cwd=ROOT, capture_output=True, text=True, timeout=60, stdin=subprocess.DEVNULL)

    assert (started.returncode, started.stdout) == (1, "")
    assert len(started.stderr.splitlines()) == 1
    assert str(tmp_path) in started.stderr and "--state" in started.stderr


ADD_LEVEL = "ALTER TABLE user ADD COLUMN level INTEGER NOT NULL DEFAULT 7"
REFUSED = migration.Refusal(ADD_LEVEL, "levels are not known")


def folder(path, found):
    """A database of version `found` (0: made before the versions) with one user, or none at all for None."""
    database = path / "studio.sqlite"
    if found is None:
        return database
    migration.prepare(database, steps=[])
    with sqlite3.connect(database) as made:
        made.execute("INSERT INTO user (user_id, account) VALUES (1, '13800000001')")
        made.execute(f"PRAGMA user_version = {found}")
    return database


def users(database):
    """The last column of the users' table, and how many rows it has."""
    with sqlite3.connect(database) as opened:
        columns = [row[1] for row in opened.execute("PRAGMA table_info(user)")]
        return columns[-1], opened.execute("SELECT count(*) FROM user").fetchone()[0]


@pytest.mark.parametrize(
    "found, steps, version, last_column, rows",
    [
        (1, [ADD_LEVEL], 2, "level", 1),
        (0, [ADD_LEVEL], 2, "level", 1),  # made before the versions: version 1
        (2, [ADD_LEVEL], 2, "avatar", 1),  # up to date: the step does not run again
        (None, [REFUSED], 2, "level", 0),  # a new folder takes what cannot be carried over
    ],
)
def test_steps_bring_a_folder_up_to_date_and_keep_its_rows(tmp_path, found, steps, version, last_column, rows):
    database = folder(tmp_path, found)
    migration.prepare(database, steps=steps)
    assert (version_of(database), *users(database)) == (version, last_column, rows)


@pytest.mark.parametrize(
    "found, steps, names",
    [
        (1, [ADD_LEVEL, REFUSED], ["levels are not known", "--state"]),
        (3, [ADD_LEVEL], ["newer", "version 3", "--state"]),
    ],
)
def test_a_folder_that_no_step_can_carry_over_is_refused_untouched(tmp_path, found, steps, names):
    database = folder(tmp_path, found)
    with pytest.raises(migration.Refused) as refused:
        migration.prepare(database, steps=steps)
    line = str(refused.value)
    assert "\n" not in line and all(name in line for name in [str(tmp_path), *names])
    assert (version_of(database), *users(database)) == (found, "avatar", 1)


@pytest.mark.parametrize(
    "broken",
    [
        "ALTER TABLE user ADD COLUMN rank INTEGER; UPDATE user SET nowhere = 1",
        "INSERT INTO session VALUES ('t', 99)",  # a session of nobody
    ],
)
def test_a_step_that_fails_is_undone_and_those_before_it_stay(tmp_path, broken):
    database = folder(tmp_path, 1)
    with pytest.raises(sqlite3.Error):
        migration.prepare(database, steps=[ADD_LEVEL, broken])
    assert (version_of(database), *users(database)) == (2, "level", 1)
    with sqlite3.connect(database) as opened:
        assert opened.execute("SELECT count(*) FROM session").fetchone()[0] == 0
