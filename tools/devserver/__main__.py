"""Starts the development server and prints one line of JSON once it accepts requests."""

import argparse
import json
import os
import signal
import sys
import threading
from pathlib import Path

from . import areas, dates, demo, migration  # noqa: F401 (importing the areas registers their handlers)
from .api import Api
from .database import Database
from .deployment import Deployment, base_url
from .pictures import Pictures
from .testing import TestControls
from .transport import HttpsServer


def parse_arguments():
    parser = argparse.ArgumentParser(prog="python3 -m tools.devserver", description=__doc__)
    parser.add_argument("--state", type=Path, required=True, metavar="DIR", help="holds all data; made on first use")
    parser.add_argument("--port", type=int, default=0, help="0 (default): the last run's if it is free, else any")
    parser.add_argument("--members", type=int, default=demo.MEMBERS, metavar="N", help="buyers in a new demo studio")
    parser.add_argument("--test-controls", action="store_true", help="let tests see requests and inject faults")
    parser.add_argument("--exit-with-input", action="store_true", help="end when standard input is closed")
    parser.add_argument(
        "--frozen",
        metavar="TIME",
        help="the clock stands at this local time (YYYY-MM-DD HH:MM:SS) and a new demo studio has no random codes",
    )
    return parser.parse_args()


def listen(deployment, port):
    if port:
        return HttpsServer(port, deployment)
    try:
        # The app stores picture URLs, which name the port.
        return HttpsServer(deployment.last_port(), deployment)
    except OSError:
        return HttpsServer(0, deployment)


def exit_with_input():
    while os.read(sys.stdin.fileno(), 1024):
        pass
    os.kill(os.getpid(), signal.SIGTERM)


def main():
    arguments = parse_arguments()
    if arguments.frozen:
        dates.freeze(arguments.frozen)
    deployment = Deployment(arguments.state)
    database_path = deployment.folder / "studio.sqlite"
    try:
        migration.prepare(database_path)
    except migration.Refused as refused:
        sys.exit(str(refused))
    server = listen(deployment, arguments.port)
    deployment.publish(server.port)

    url = base_url(server.port)
    pictures = Pictures(deployment.folder / "pictures", url)
    database = Database(database_path, pictures)
    with database.transaction():
        if database.is_empty():
            demo.create_studio(database, pictures, deployment.demo_password, arguments.members)

    server.api = Api(database, pictures, deployment.salt)
    server.controls = TestControls(server.api) if arguments.test_controls else None
    if arguments.exit_with_input:
        threading.Thread(target=exit_with_input, daemon=True).start()

    # Every change is committed before its reply, so there is nothing to wind down.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    ready = {"ready": True, "url": url, "account": demo.ACCOUNT, "password": deployment.demo_password}
    print(json.dumps(ready), flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
