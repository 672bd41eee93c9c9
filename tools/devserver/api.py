"""The road of one request: signature, token, handler, envelope."""

from . import credentials
from .call import Call
from .refusal import Code, Refusal

_ENDPOINTS = {}


def endpoint(path, public=False):
    """Registers a handler, which takes a Call and returns the reply's data. A public one needs no token."""

    def register(handler):
        _ENDPOINTS[path] = (handler, public)
        return handler

    return register


class Api:
    def __init__(self, db, pictures, salt):
        self.db, self.pictures, self.salt = db, pictures, salt

    def answer(self, request):
        try:
            with self.db.transaction():
                data = self._handle(request)
        except Refusal as refusal:
            return {"code": refusal.code, "msg": refusal.msg}
        return {"code": 0, "msg": "ok", "data": {} if data is None else data}

    def _handle(self, request):
        if not request.is_signed_with(self.salt):
            raise Refusal(Code.BAD_SIGNATURE, "请求签名错误")
        if request.path not in _ENDPOINTS:
            raise Refusal(Code.UNKNOWN_PATH, "接口不存在")
        handler, public = _ENDPOINTS[request.path]
        user = credentials.session_user(self.db, request.members.get("token"))
        if not user and not public:
            raise Refusal(Code.BAD_TOKEN, "登录已过期，请重新登录")
        return handler(Call(request, user, self.db, self.pictures))
