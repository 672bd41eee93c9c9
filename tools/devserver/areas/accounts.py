"""Signing in, and the signed-in user's own account."""

import re

from .. import credentials
from ..api import endpoint
from ..refusal import Code, require
from . import people, sms

PASSWORD = re.compile(r"(?=.*[0-9])(?=.*[A-Za-z])[0-9A-Za-z]{6,16}")


@endpoint("login/", public=True)
def login(call):
    user = people.user_with_account(call.db, call.text("account"))
    accepted = user and credentials.password_matches(call.text("password"), user["password_hash"])
    require(accepted, "手机号或密码错误", Code.BAD_ACCOUNT)
    token = credentials.open_session(call.db, user["user_id"])
    return people.profile(call, user) | {"user_id": user["user_id"], "token": token}


@endpoint("logout/")
def logout(call):
    credentials.close_session(call.db, call.text("token"))


@endpoint("get_user_info/")
def get_user_info(call):
    return people.profile(call, call.user) | {"user_id": call.user_id}


@endpoint("update_user/")
def update_user(call):
    people.update_profile(call, call.user_id)


@endpoint("upload_avatar/")
def upload_avatar(call):
    require("avatar" in call.files, "请选择头像")
    name = call.pictures.store(call.files["avatar"].content)
    call.db.update("user", call.user_id, avatar=name)
    return {"avatar": call.pictures.url(name)}


@endpoint("get_reset_password_code/", public=True)
def get_reset_password_code(call):
    sms.send_code(call.db, _registered_user(call)["account"], "reset password")


@endpoint("reset_password/", public=True)
def reset_password(call):
    user = _registered_user(call)
    sms.use_code(call.db, user["account"], "reset password", call.text("code"))
    _set_password(call, user["user_id"])


@endpoint("update_password/")
def update_password(call):
    _check_password(call, "old_password", "原密码错误")
    _set_password(call, call.user_id)


@endpoint("get_change_account_code/")
def get_change_account_code(call):
    _check_password(call, "password", "密码错误")
    sms.send_code(call.db, _unused_account(call), f"move user {call.user_id}")


@endpoint("change_account/")
def change_account(call):
    account = _unused_account(call)
    sms.use_code(call.db, account, f"move user {call.user_id}", call.text("code"))
    call.db.update("user", call.user_id, account=account)


def _registered_user(call):
    user = people.user_with_account(call.db, call.text("account"))
    require(user, "该手机号尚未注册", Code.BAD_ACCOUNT)
    return user


def _unused_account(call):
    account = call.text("new_account")
    require(not people.user_with_account(call.db, account), "该手机号已被使用", Code.BAD_PHONE)
    return account


def _check_password(call, name, msg):
    require(credentials.password_matches(call.text(name), call.user["password_hash"]), msg, Code.BAD_PASSWORD)


def _set_password(call, user_id):
    require(PASSWORD.fullmatch(call.text("password")), "密码须为6至16位字母和数字")
    call.db.update("user", user_id, password_hash=credentials.hash_password(call.text("password")))
    credentials.close_other_sessions(call.db, user_id, call.text("token"))
