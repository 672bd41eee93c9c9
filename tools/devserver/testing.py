"""The server's side of the test controls: a record of requests, and rules that tamper with replies."""

import gzip as packing
import threading
import time
from dataclasses import dataclass

from . import credentials
from .hostile import Hostile
from .wire import Response

UNSET = object()


@dataclass
class Rule:
    """How to answer a path; README.md explains the fields."""

    path: str
    times: int | None = 1
    code: int | None = None
    msg: str = ""
    data: object = UNSET
    body: str | list | None = None
    repeat: int = 1
    gzip: bool = False
    status: int = 200
    delay: float = 0
    hold: bool = False
    drop: bool = False

    def replacement(self):
        """The response that stands in for the real one, if any."""
        response = self._unpacked()
        if response and self.gzip:
            response.body, response.encoding = packing.compress(response.body, 9), "gzip"
        return response

    def _unpacked(self):
        if isinstance(self.body, list):
            head, part, tail = (text.encode(errors="surrogateescape") for text in self.body)
            return Response(head + part * self.repeat + tail, self.status)
        if self.body is not None:
            return Response(self.body.encode(errors="surrogateescape"), self.status)
        if self.code is not None or self.data is not UNSET:
            data = {} if self.data is UNSET else {"data": self.data}
            return Response.of({"code": self.code or 0, "msg": self.msg, **data}, self.status)
        return Response(status=self.status) if self.status != 200 else None


def matches(pattern, path):
    return path.startswith(pattern[:-1]) if pattern.endswith("*") else path == pattern


class TestControls:
    def __init__(self, api):
        self._api = api
        self._changed = threading.Condition()
        self._received = []
        self._rules = []
        self._held = []
        self._hostile = None

    def answer(self, request):
        with self._api.db.transaction():
            user = credentials.session_user(self._api.db, request.members.get("token"))
        files = {
            name: {"content_type": file.content_type, "size": len(file.content)} for name, file in request.files.items()
        }
        record = {
            "path": request.path,
            "content_type": request.content_type,
            "text": request.text,
            "members": request.members,
            "files": files,
            "part_names": request.part_names,
            "signature_ok": request.is_signed_with(self._api.salt),
            "token_ok": user is not None,
        }
        return self._exchange(record, lambda: self._real_answer(request))

    def download(self, path):
        return self._exchange({"path": path, "members": {}}, lambda: self._api.pictures.serve(path))

    def command(self, name, arguments):
        try:
            with self._changed:
                result = getattr(self, f"_do_{name}")(**arguments)
                self._changed.notify_all()
                return Response.of(result)
        except (AttributeError, TypeError) as error:
            return Response.of(str(error), status=400)

    def _real_answer(self, request):
        envelope = self._api.answer(request)
        return self._hostile.respond(request.path, envelope) if self._hostile else Response.of(envelope)

    def _exchange(self, record, real_response):
        with self._changed:
            rule = self._take_rule(record["path"])
            response = None if rule.drop else rule.replacement() or real_response()
            self._received.append(record)
            self._changed.notify_all()
            if rule.hold:
                self._held.append(record)
                self._changed.wait_for(lambda: not any(held is record for held in self._held))
        time.sleep(rule.delay)
        return response

    def _take_rule(self, path):
        rules = [rule for rule in self._rules if rule.times != 0 and matches(rule.path, path)]
        counted = [rule for rule in rules if rule.times]
        if counted:
            counted[0].times -= 1
            return counted[0]
        return rules[-1] if rules else Rule(path)

    def _do_requests(self, path="*", count=0, timeout=10):
        def found():
            return [record for record in self._received if matches(path, record["path"])]

        self._changed.wait_for(lambda: len(found()) >= count, timeout)
        return found()

    def _do_forget(self):
        self._received.clear()

    def _do_answer(self, **fields):
        self._rules.append(Rule(**fields))

    def _do_release(self, path="*"):
        self._held = [record for record in self._held if not matches(path, record["path"])]
        for rule in self._rules:
            rule.hold = rule.hold and not matches(path, rule.path)

    def _do_restore(self):
        self._rules, self._held, self._hostile = [], [], None

    def _do_hostile(self, seed, spare=()):
        self._hostile = Hostile(seed, spare)

    def _do_sms_code(self, account=""):
        with self._api.db.transaction():
            query = "SELECT code FROM sms_code WHERE :account IN ('', account) ORDER BY rowid DESC"
            return self._api.db.value(query, account=account)
