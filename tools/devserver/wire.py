"""Requests as they arrive: JSON or multipart bodies, and the signature over their values."""

import hashlib
import hmac
import json
import re
from dataclasses import dataclass, field

_DECODER = json.JSONDecoder()
_BEFORE_NAME = re.compile(r'\s*[{,]\s*(?=")')
_BEFORE_VALUE = re.compile(r"\s*:\s*")


@dataclass
class Upload:
    content_type: str
    content: bytes


@dataclass
class Request:
    path: str
    content_type: str = ""
    text: str = ""  # the JSON body as sent; empty for a form
    members: dict = field(default_factory=dict)  # in the order sent; a form has only strings
    files: dict = field(default_factory=dict)
    part_names: list = field(default_factory=list)  # of a form's files and members, in the order sent
    signed_texts: list = field(default_factory=list)

    def is_signed_with(self, salt):
        given = str(self.members.get("sign", "")).encode(errors="replace")
        return hmac.compare_digest(given, signature(self.signed_texts, salt).encode())


def signature(texts, salt):
    joined = b"&".join(sorted(text.encode(errors="replace") for text in [salt, *texts]))
    return hashlib.md5(joined).hexdigest()


def parse_request(path, content_type, body):
    """A body that cannot be read gives a request without members, which then fails its signature."""
    request = Request(path, content_type)
    try:
        if content_type.startswith("multipart/form-data"):
            _read_form(request, body)
        else:
            _read_json(request, body.decode())
    except (ValueError, RecursionError):
        return Request(path, content_type, body.decode(errors="replace"))
    return request


def _read_json(request, text):
    request.text, request.members = text, json.loads(text)
    if not isinstance(request.members, dict):
        raise ValueError("the body is not an object")
    # Numbers and lists are signed as the client printed them, so they are cut from the body and not printed anew.
    position = 0
    while separator := _BEFORE_NAME.match(text, position):
        name, position = _DECODER.raw_decode(text, separator.end())
        start = _BEFORE_VALUE.match(text, position).end()
        value, position = _DECODER.raw_decode(text, start)
        if name != "sign" and value is not None:
            request.signed_texts.append(value if isinstance(value, str) else text[start:position])


def _read_form(request, body):
    boundary = _find(r'boundary="?([^";]+)', request.content_type)
    if not boundary:
        raise ValueError("the form has no boundary")
    for part in (b"\r\n" + body).split(b"\r\n--" + boundary.encode())[1:-1]:
        head, _, content = part.partition(b"\r\n\r\n")
        headers = head.decode(errors="replace")
        name = _find(r'; name="([^"]*)"', headers)
        request.part_names.append(name)
        if "; filename=" in headers:
            request.files[name] = Upload(_find(r"Content-Type: *([^\r]*)", headers), content)
        else:
            request.members[name] = content.decode()
    request.signed_texts = [value for name, value in request.members.items() if name != "sign"]


def _find(pattern, text):
    match = re.search(pattern, text, re.IGNORECASE)
    return match[1] if match else ""


@dataclass
class Response:
    body: bytes = b""
    status: int = 200
    content_type: str = "application/json;charset=UTF-8"
    encoding: str = ""  # the Content-Encoding, if any

    @classmethod
    def of(cls, value, status=200):
        text = json.dumps(value, ensure_ascii=False, separators=(",", ":"))
        return cls(text.encode(errors="surrogateescape"), status)
