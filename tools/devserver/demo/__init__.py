"""The demo studio."""

from .. import credentials

ACCOUNT = "13800000001"
MEMBERS = 32


def create_studio(db, pictures, password, members):
    db.insert("user", account=ACCOUNT, password_hash=credentials.hash_password(password), nickname="陈志远")
