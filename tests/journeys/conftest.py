"""Each journey gets a server and an app of its own. A sanitizer report or a JNI warning fails it."""

import shutil

import pytest

from tools.devserver.control import DevServer
from tools.drive.client import App


@pytest.fixture(scope="session")
def studio(tmp_path_factory):
    """The state folder of a server with the demo studio, made once and copied for each test."""
    folder = tmp_path_factory.mktemp("studio")
    with DevServer(folder):
        pass
    return folder


@pytest.fixture(scope="session")
def saved_session(studio, tmp_path_factory):
    """The files of an app that has signed in to `studio`."""
    with DevServer(studio) as server, App(tmp_path_factory.mktemp("session"), server) as app:
        app.sign_in()
    return app.writable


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
