"""Runs a development server for a test, and talks to it."""

import contextlib
import http.client
import json
import secrets
import ssl
import subprocess
import sys
from pathlib import Path

from .deployment import HOST, Deployment
from .transport import ARRANGING_HEADER, CONTROL_PREFIX
from .wire import signature

ROOT = Path(__file__).resolve().parents[2]
COMMON_MEMBERS = ("app_channel", "app_version", "os_type", "os_version", "token", "stamp", "sign")
DEMO_SHOP = 1
# How long a test waits for the app's requests, and for any answer of the server: what a machine ten times slower
# than usual still keeps. Only a failing test waits that long.
WAIT_SECONDS = 60
CONTROL_SECONDS = WAIT_SECONDS + 30


class Refused(Exception):
    """The server answered a call with a code other than 0."""

    def __init__(self, path, reply):
        super().__init__(f"{path} answered {reply['code']}: {reply['msg']}")
        self.code = reply["code"]


class ReceivedRequest(dict):
    """The request's own members in the order sent. The rest of its record is in attributes: path, members (with the
    common ones), text, content_type, files, part_names, signature_ok and token_ok."""

    def __init__(self, record):
        super().__init__({name: value for name, value in record["members"].items() if name not in COMMON_MEMBERS})
        vars(self).update(record)


class Client:
    """Calls the API as the app would, unseen by the record of requests and untouched by injected faults."""

    def __init__(self, server, token=""):
        self._server = server
        self.token = token

    def call(self, path, files=None, **members):
        """Returns the reply's data or raises Refused. `files` maps part names to bytes; shop_id defaults to 1."""
        members = {"token": self.token, "shop_id": DEMO_SHOP} | members
        texts = {name: value if isinstance(value, str) else json.dumps(value) for name, value in members.items()}
        sign = {"sign": signature(texts.values(), self._server.deployment.salt)}
        content_type, body = _form(files, texts | sign) if files else ("application/json", json.dumps(members | sign))
        _, answer = self._server.http("POST", path, body, {"Content-Type": content_type, ARRANGING_HEADER: "1"})
        reply = json.loads(answer)
        if reply["code"] != 0:
            raise Refused(path, reply)
        return reply["data"]


def _form(files, texts):
    boundary = secrets.token_hex(16)
    parts = [(f'name="{name}"; filename="{name}"', content) for name, content in files.items()]
    parts += [(f'name="{name}"', text.encode()) for name, text in texts.items()]
    body = b"".join(
        f"--{boundary}\r\nContent-Disposition: form-data; {names}\r\n\r\n".encode() + content + b"\r\n"
        for names, content in parts
    )
    return f"multipart/form-data; boundary={boundary}", body + f"--{boundary}--\r\n".encode()


class DevServer:
    """Use it in a `with` block, or call start and stop; a later start carries on with the same data and port."""

    def __init__(self, state, members=None, test_controls=True, frozen=None, log=None):
        """`frozen` stops the clock at that local time; see --frozen. `log` is a file that takes what the server
        writes on standard error (its SMS codes and the tracebacks of failed handlers) in place of the test's."""
        self.deployment = Deployment(state)
        self._log = log
        self.url = self.account = self.password = None
        self._options = ["--test-controls"] if test_controls else []
        self._options += [] if members is None else ["--members", str(members)]
        self._options += [] if frozen is None else ["--frozen", frozen]
        self._tls = ssl.create_default_context(cafile=self.deployment.certificate)
        self._process = None
        self._demo_client = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *_):
        self.stop()

    def start(self):
        command = [sys.executable, "-m", __package__, "--state", self.deployment.folder, "--exit-with-input"]
        with open(self._log, "ab") if self._log else contextlib.nullcontext() as log:
            self._process = subprocess.Popen(
                command + self._options, cwd=ROOT, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log
            )
        line = self._process.stdout.readline()
        if not line:
            raise RuntimeError("the development server did not start")
        ready = json.loads(line)
        self.url, self.account, self.password = ready["url"], ready["account"], ready["password"]
        return self

    def stop(self):
        if self._process:
            self._process.terminate()
            self._process.communicate()
            self._process = None

    @property
    def environment(self):
        """The VANTOR_* variables for an app that is to use this server."""
        return self.deployment.environment()

    def client(self, account=None, password=None):
        """Signs in, by default as the demo account; the app's session stays valid."""
        user = Client(self).call("login/", account=account or self.account, password=password or self.password)
        return Client(self, user["token"])

    def call(self, path, **members):
        """Client.call as the demo account."""
        self._demo_client = self._demo_client or self.client()
        return self._demo_client.call(path, **members)

    def download(self, url):
        status, content = self.http("GET", url.removeprefix(self.url), headers={ARRANGING_HEADER: "1"})
        return content if status == 200 else None

    def requests(self, path="*"):
        """What the app has sent, oldest first."""
        return self.wait_for(path, count=0)

    def wait_for(self, path, count=1, timeout=WAIT_SECONDS):
        """Like requests, once `count` of them have arrived."""
        records = self._control("requests", path=path, count=count, timeout=timeout)
        if len(records) < count:
            raise TimeoutError(f"got {len(records)} of {count} requests to {path}")
        return [ReceivedRequest(record) for record in records]

    def forget_requests(self):
        self._control("forget")

    def sms_code(self, account=""):
        """The latest code that has not been used yet."""
        return self._control("sms_code", account=account)

    def answer_next(self, path, times=1, **how):
        """`how` is any of code, msg, data, body (text or bytes, or a head, a part and a tail with repeat), gzip,
        status, delay, hold and drop."""
        if isinstance(how.get("body"), bytes):
            how["body"] = how["body"].decode(errors="surrogateescape")
        self._control("answer", path=path, times=times, **how)

    def answer_all(self, path, **how):
        self.answer_next(path, times=None, **how)

    def release(self, path="*"):
        """Sends the replies that are held, and holds no more."""
        self._control("release", path=path)

    def hostile(self, seed, spare=()):
        """Mangles every reply from now on, except those to the paths in `spare`."""
        self._control("hostile", seed=seed, spare=list(spare))

    def restore(self):
        """Ends all tampering."""
        self._control("restore")

    def http(self, method, path, body=None, headers=None):
        """One plain exchange: (status, body)."""
        connection = http.client.HTTPSConnection(HOST, self.deployment.last_port(), context=self._tls, timeout=CONTROL_SECONDS)
        try:
            connection.request(method, "/" + path, body, headers or {})
            response = connection.getresponse()
            return response.status, response.read()
        finally:
            connection.close()

    def _control(self, command, **arguments):
        status, answer = self.http("POST", CONTROL_PREFIX + command, json.dumps(arguments))
        if status != 200:
            raise ValueError(answer.decode())
        return json.loads(answer)
