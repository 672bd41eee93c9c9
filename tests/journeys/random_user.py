"""A user who does anything at all. The same seed does the same things, on the same day."""

import json
import random
from contextlib import suppress
from datetime import datetime, timedelta

from PIL import Image

from tools.drive.client import WIDTH, CommandRefused, centre, demos

LOGIN, LOAD_SHOP = 1, 2
TEXTS = ["", " ", "1", "0", "-5", "12.5", "99999999999", "123456", "abc123", "13900000101", "13800000002", "15012345678",
         "张三", "阿卜杜·拉赫曼😀", "%s%n", "../x", "a|b|c", "长" * 300]
MALFORMED = ["", "{", "[]", '{"msgName":7}', "-1", "99999999999999999999"]
STRAP = {"address": "00:11:22:33:44:55", "name": "HR-100"}
CANCELLED = 6


class RandomUser:
    """Acts in bursts, during which the server holds its replies back. They then arrive late, in the middle of whatever
    is going on, and yet at a moment that does not depend on the machine."""

    def __init__(self, app, server, seed, roams=True):
        self.app, self.server = app, server
        self.random = random.Random(seed)
        self.demos = demos()
        self.requests = []
        self.habits = {
            self.tap_something: 50, self.tap_anywhere: 12, self.double_tap: 6, self.drag: 10, self.type: 10,
            self.back: 4, self.pause: 4, self.leave_and_return: 1, self.use_strap: 3,
        }
        if roams:
            self.habits[self.open_any_screen] = 2.5
            self.habits[self.let_session_expire] = 0.1

    def act(self, events):
        while events > 0:
            burst = min(events, self.random.choice([1, 1, 1, 2, 3, 8]))
            self.server.answer_all("*", hold=True)
            for _ in range(burst):
                with suppress(CommandRefused):
                    self.random.choices(list(self.habits), self.habits.values())[0]()
                self.requests += self.app.messages()
                if self.random.random() < 0.8:
                    self.answer_java()
            self.server.release()
            self.come_to_rest()
            events -= burst

    def come_to_rest(self):
        self.app.settle()
        while requests := self.requests + self.app.messages():
            self.requests = requests
            self.answer_java()
            self.app.settle()
        look = self.app.command("look")
        assert look["census"]["running"], "the app is frozen"
        if self.random.random() < 0.01:
            self.app.shot()
        if look["screens"] == [LOGIN] and self.random.random() < 0.2:
            self.sign_in()

    def sign_in(self):
        boxes = [node for node in self.app.nodes() if node["width"] == 336]
        with suppress(CommandRefused):
            for box, text in zip(boxes, [self.server.account, self.server.password]):
                self.app.fill(box, text)
            self.app.tap("login")

    # Habits

    def point(self):
        return self.random.uniform(0, WIDTH), self.random.uniform(0, self.app.height)

    def target(self):
        nodes = self.app.nodes()
        named = [node for node in nodes if node["name"] and node["name"] != "LeftButton"]
        nodes = named if named and self.random.random() < 0.6 else nodes
        return centre(self.random.choice(nodes)) if nodes else self.point()

    def tap_something(self):
        self.app.command("tap", *self.target())

    def tap_anywhere(self):
        self.app.command("tap", *self.point())

    def double_tap(self):
        target = self.target()
        self.app.command("tap", *target)
        self.app.wait(self.random.choice([0, 0.05, 0.2]))
        self.app.command("tap", *target)

    def drag(self):
        x, y = self.target()
        end = self.random.choice([(x, y), (x - 350, y), (x + 450, y), (x, y + 700), (x, y - 500), self.point()])
        self.app.command("drag", x, y, *end, self.random.choice([0.05, 0.3, 1.2]))

    def type(self):
        self.app.type(self.random.choice(TEXTS))
        if self.random.random() < 0.7:
            self.app.command("enter")

    def back(self):
        self.app.command("back")

    def pause(self):
        self.app.wait(self.random.choice([0.1, 0.4, 0.7, 2, 5]))

    def leave_and_return(self):
        self.app.command("background")
        self.pause()
        self.app.command("foreground")

    def use_strap(self):
        beat = (10007, self.random.choice([0, -3, 40, 95, 130, 175, 260, 2**31 - 1]))
        for message, data in self.random.choice([[beat], [beat] * 12, [(10005, {"rows": [STRAP]})], [(10010, STRAP)],
                                                 [(10006, 0)], [(10006, 1)], [(10008, "")]]):
            self.app.java(message, data, settle=False)

    def open_any_screen(self):
        """Starts from the home screen, since a screen lies under every open one of a higher number."""
        self.server.release()
        self.come_to_rest()
        with suppress(CommandRefused):
            while True:
                self.app.close()
        screens = [demo for demo in self.demos if demo["screen"] > 100]
        demo = self.random.choice(screens)
        self.app.open(demo["name"], demo["variant"])

    def let_session_expire(self):
        self.server.answer_next("*", code=1101, msg="登录已过期", hold=True)

    # The Java side

    def answer_java(self):
        answers = {2: self.address, 3: self.gender, 21: self.avatar, 22: self.photo, 102: self.time, 103: self.date,
                   104: self.choice, 105: self.two_choices}
        for request in self.requests:
            if request["id"] not in answers:
                continue
            params = request["params"]
            message, data, code = answers[request["id"]](params)
            luck = self.random.random()
            if luck < 0.15:
                message, data = CANCELLED, params.get("msgName", "") if "multType" in params else ""
            elif luck < 0.2:
                data = self.random.choice(MALFORMED)
            self.app.java(message, data, code, settle=False)
        self.requests = []

    def index(self, options):
        return self.random.choice([-1, len(options), 2**31 - 1] if self.random.random() < 0.1 else range(len(options) or 1))

    def moment(self):
        midnight = datetime.now().replace(hour=0, minute=0)
        return midnight + timedelta(days=self.random.choice([0, 0, 1, -1, 400, -9000]), minutes=self.random.randrange(1440))

    def address(self, _):
        return 10002, self.random.choice(["上海市-上海市-徐汇区", "浙江省", "--"]), 0

    def gender(self, _):
        return 10003, self.random.choice([1, 2]), 0

    def picture(self, name):
        path = self.app.writable / name
        Image.new("RGB", self.random.choice([(1, 1), (300, 400), (750, 20)]), "teal").save(path, "JPEG")
        return str(path)

    def avatar(self, params):
        return 10011, self.picture(params["avatar"]), 0

    def photo(self, params):
        return 10012, self.picture("camera.jpg"), params["photoId"]

    def time(self, params):
        return 105, {"msgName": params["msgName"], "time": f"{self.moment():%Y-%m-%d %H:%M}"}, 0

    def date(self, params):
        pattern = "%Y-%m-%d" if "limit" in params else "%Y-%m-%d %H:%M"
        return 10001, {"msgName": params["msgName"], "date": self.moment().strftime(pattern)}, 0

    def choice(self, params):
        return 104, {"msgName": params["msgName"], "select1": self.index(column(params, "vValueList"))}, 0

    def two_choices(self, params):
        right = self.random.choice(column(params, "vValueList") or [[]])
        parts = [self.index(column(params, "vkeyList")), self.index(right)]
        if params["multType"] == "1":
            parts.append(self.random.choice([1, 2]))
        return 105, {"msgName": params["msgName"], "time": "|".join(map(str, parts))}, 0


def column(params, key):
    return json.loads(params[key])[key]
