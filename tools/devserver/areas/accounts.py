"""Signing in and the signed-in user's own account."""

from .. import credentials
from ..api import Code, Refusal, endpoint


def profile(call, user):
    shown = {name: user[name] for name in ("user_id", "account", "nickname", "sex", "birthday")}
    return shown | {"age": 0, "avatar": call.pictures.url(user["avatar"])}


@endpoint("login/", public=True)
def login(call):
    user = call.db.one("SELECT * FROM user WHERE account = ?", call.members["account"])
    if not user or not credentials.password_matches(call.members["password"], user["password_hash"]):
        raise Refusal(Code.BAD_ACCOUNT, "手机号或密码错误")
    return profile(call, user) | {"token": credentials.open_session(call.db, user["user_id"])}


@endpoint("logout/")
def logout(call):
    credentials.close_session(call.db, call.members["token"])


@endpoint("get_user_info/")
def get_user_info(call):
    return profile(call, call.user)


@endpoint("upload_avatar/")
def upload_avatar(call):
    name = call.pictures.store(call.files["avatar"].content)
    call.db.update("user", call.user["user_id"], avatar=name)
    return {"avatar": call.pictures.url(name)}
