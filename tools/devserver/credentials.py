"""Passwords and session tokens, of which only hashes are stored."""

import hashlib
import hmac
import secrets


def hash_password(password, salt=None):
    salt = salt or secrets.token_hex(16)
    # A moderate cost, since hundreds of tests each start a server and sign in.
    digest = hashlib.scrypt(password.encode(errors="replace"), salt=salt.encode(), n=2**12, r=8, p=1)
    return f"{salt}${digest.hex()}"


def password_matches(password, stored):
    return bool(stored) and hmac.compare_digest(hash_password(password, stored.partition("$")[0]), stored)


def open_session(db, user_id):
    token = secrets.token_hex(16)
    db.insert("session", token_hash=_hash_token(token), user_id=user_id)
    return token


def session_user(db, token):
    return db.one("SELECT user.* FROM session JOIN user USING (user_id) WHERE token_hash = ?", _hash_token(token))


def close_session(db, token):
    db.run("DELETE FROM session WHERE token_hash = ?", _hash_token(token))


def close_other_sessions(db, user_id, token):
    db.run("DELETE FROM session WHERE user_id = ? AND token_hash != ?", user_id, _hash_token(token))


def _hash_token(token):
    return hashlib.sha256(str(token).encode(errors="replace")).hexdigest()
