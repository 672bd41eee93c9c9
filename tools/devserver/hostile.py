"""Mangles replies, to show that nothing a server says can crash the app."""

import random

from .wire import Response

# Lone surrogates leave as the bytes they stand for, which are not UTF-8.
BROKEN_UTF8 = "\udce5\udcbc\udcff\udcc0"
HTML = "<html><body><h1>502 Bad Gateway</h1></body></html>"
TEXTS = ["", "%s%s%s%n", "../../../escaped.png", BROKEN_UTF8, HTML, "长" * 2000, "-1", "1e999", "9999-99-99 99:99:99"]
NUMBERS = [0, -1, -(2**31), 2**31 - 1, 2**31, 2**63, 1e308, -1e308, 0.5]
OTHER_TYPES = [None, True, 7, 1.5, "text", [], [None, 1, "x", []], {}]
BROKEN_REPLIES = [Response(b""), Response(HTML.encode()), Response(HTML.encode(), 500), Response(b'{"code":0,"data":{')]
BROKEN_REPLY_RATE = 0.1
# Light damage gets deep into a screen, heavy damage tries its first steps.
DAMAGE_RATES = [0.03, 0.1, 0.3]


class Hostile:
    """The same seed and the same requests give the same damage."""

    def __init__(self, seed, spared):
        self._random = random.Random(seed)
        self._spared = set(spared)

    def respond(self, path, envelope):
        if path in self._spared:
            return Response.of(envelope)
        if self._random.random() < BROKEN_REPLY_RATE:
            return self._random.choice(BROKEN_REPLIES)
        data = self._mangle(envelope.get("data"), self._random.choice(DAMAGE_RATES))
        return Response.of(envelope | {"data": data})

    def _mangle(self, value, rate):
        if self._random.random() < rate:
            return self._replacement(value)
        if isinstance(value, dict):
            kept = [name for name in value if self._random.random() >= rate / 2]
            return {name: self._mangle(value[name], rate) for name in kept}
        if isinstance(value, list):
            return [self._mangle(item, rate) for item in value]
        return value

    def _replacement(self, value):
        same_type = {str: TEXTS, int: NUMBERS, float: NUMBERS}.get(type(value), OTHER_TYPES)
        return self._random.choice(self._random.choice([same_type, OTHER_TYPES]))
