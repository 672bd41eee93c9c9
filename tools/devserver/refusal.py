"""How a request fails."""

from enum import IntEnum


class Code(IntEnum):
    """The app shows a code's text as a tip, unless noted."""

    BAD_SIGNATURE = 1001
    UNKNOWN_PATH = 1002
    INVALID = 1003
    NOT_FOUND = 1004
    BAD_TOKEN = 1101  # ends the session
    BAD_ACCOUNT = 1201  # under the phone number
    BAD_PASSWORD = 1202
    FORBIDDEN = 1301
    BAD_SMS_CODE = 10002  # under the SMS code
    EXPIRED_SMS_CODE = 10003  # under the SMS code
    BAD_PHONE = 11002  # under the phone number


class Refusal(Exception):
    """Ends a request with an error code and a text for the user, and undoes what it changed."""

    def __init__(self, code, msg):
        super().__init__(msg)
        self.code, self.msg = code, msg


def require(condition, msg, code=Code.INVALID):
    if not condition:
        raise Refusal(code, msg)


def found(row, msg):
    require(row is not None, msg, Code.NOT_FOUND)
    return row
