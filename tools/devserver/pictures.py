"""Uploaded pictures: files with unguessable names in the state folder."""

import re
import secrets

from .wire import Response

PREFIX = "pictures/"
_PATH = re.compile(PREFIX + r"([0-9a-f]{32}\.(png|jpg))")
_CONTENT_TYPES = {"png": "image/png", "jpg": "image/jpeg"}


class Pictures:
    def __init__(self, folder, base_url):
        self._folder = folder
        self._base_url = base_url
        folder.mkdir(exist_ok=True)

    def store(self, content):
        """Returns the picture's name, which is new each time."""
        name = secrets.token_hex(16) + (".png" if content.startswith(b"\x89PNG") else ".jpg")
        (self._folder / name).write_bytes(content)
        return name

    def url(self, name):
        return self._base_url + PREFIX + name if name else ""

    def serve(self, path):
        match = _PATH.fullmatch(path)
        if not match or not (self._folder / match[1]).exists():
            return Response(status=404)
        return Response((self._folder / match[1]).read_bytes(), content_type=_CONTENT_TYPES[match[2]])
