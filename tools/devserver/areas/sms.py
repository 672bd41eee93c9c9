"""Verification codes, which go to the terminal in place of a phone."""

import re
import secrets
import sys

from .. import dates
from ..refusal import Code, require

PHONE_NUMBER = re.compile(r"1[3-9][0-9]{9}")
VALID_MINUTES = 10


def send_code(db, account, purpose):
    require(PHONE_NUMBER.fullmatch(account), "手机号格式错误", Code.BAD_PHONE)
    code = f"{secrets.randbelow(10**6):06}"
    db.run("REPLACE INTO sms_code VALUES (?, ?, ?, ?)", account, purpose, code, dates.now(minutes=VALID_MINUTES))
    # The app's HTTP client ends its first line without a line break, in the same terminal.
    print(f"\nSMS to {account}: {code}", file=sys.stderr, flush=True)


def use_code(db, account, purpose, code):
    query = "SELECT expires FROM sms_code WHERE account = ? AND purpose = ? AND code = ?"
    expires = db.value(query, account, purpose, code)
    require(expires, "验证码错误", Code.BAD_SMS_CODE)
    require(expires >= dates.now(), "验证码已过期", Code.EXPIRED_SMS_CODE)
    db.run("DELETE FROM sms_code WHERE account = ?", account)
