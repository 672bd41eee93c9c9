"""Each journey gets a server and an app of its own. A sanitizer report or a JNI warning fails it."""

import shutil
from datetime import date

import pytest
from window import desktop

from tools.devserver.control import DevServer
from tools.drive.client import App


@pytest.fixture(scope="session")
def studios(tmp_path_factory):
    """Makes the state folder of a server with the demo studio once a day, to be copied for each test.

    The demo is dated from the day on which it is made, so a run that passes midnight needs a new one.
    """
    made = {}

    def of_today():
        day = date.today()
        if day not in made:
            made[day] = tmp_path_factory.mktemp(f"studio-{day}")
            with DevServer(made[day]):
                pass
        return made[day]

    return of_today


@pytest.fixture(scope="session")
def saved_sessions(studios, tmp_path_factory):
    """Gives the files of an app that has signed in to the studio of the day."""
    made = {}

    def of(studio):
        if studio not in made:
            with DevServer(studio) as server, App(tmp_path_factory.mktemp("session"), server) as app:
                app.sign_in()
            made[studio] = app.writable
        return made[studio]

    return of


@pytest.fixture
def studio(studios):
    return studios()


@pytest.fixture
def saved_session(saved_sessions, studio):
    return saved_sessions(studio)


@pytest.fixture
def server(studio, tmp_path):
    with DevServer(shutil.copytree(studio, tmp_path / "server")) as server:
        yield server


@pytest.fixture
def app(server, tmp_path):
    """A fresh installation, at the sign-in screen."""
    with App(tmp_path / "app", server) as app:
        yield app


@pytest.fixture
def coach(saved_session, server, tmp_path):
    """An app that starts signed in as the demo account, at the home screen: quicker than `app.sign_in()`."""
    app = App(tmp_path / "coach", server)
    shutil.copytree(saved_session, app.writable, dirs_exist_ok=True)
    with app:
        yield app


@pytest.fixture
def display(request):
    """With a window manager, unless a test asks for "bare" as its parameter."""
    with desktop(managed=getattr(request, "param", "managed") != "bare") as display:
        yield display


@pytest.fixture
def rehearsal(saved_session, studio, tmp_path):
    """A driver with a studio of its own, in the same state as a window's, to tell the mouse where things are."""
    with DevServer(shutil.copytree(studio, tmp_path / "rehearsal-server")) as server:
        app = App(tmp_path / "rehearsal", server)
        shutil.copytree(saved_session, app.writable, dirs_exist_ok=True)
        with app:
            yield app
