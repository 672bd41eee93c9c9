"""What accounts, staff and members have in common."""

from .. import dates
from ..call import given, pick
from ..refusal import require
from . import sms


def user_with_account(db, account):
    return db.one("SELECT * FROM user WHERE account = ?", account)


def profile(call, user):
    derived = {"age": dates.age(user["birthday"]), "avatar": call.pictures.url(user["avatar"])}
    return pick(user, "account", "nickname", "sex", "birthday") | derived


def update_profile(call, user_id):
    require(call.integer("sex") in (0, 1, 2), "性别错误")
    changes = given(nickname=call.text("nickname"), sex=call.integer("sex"), birthday=call.date("birthday"))
    call.db.update("user", user_id, **changes)


def verified_user_id(call, account, purpose):
    """The user whose phone got the request's code; made now if the number is new."""
    sms.use_code(call.db, account, purpose, call.text("code"))
    user = user_with_account(call.db, account)
    return user["user_id"] if user else call.db.insert("user", account=account)
