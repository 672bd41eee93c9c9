"""The photo wall, and taking and uploading body photos."""

import io
import sqlite3
import struct
import zlib
from datetime import date
from functools import cache

from answering import answers_once_released
from members import open_member, take_photo
from PIL import Image

from tools.drive.client import centre

HOME, WALL, ONE_PHOTO, THREE_PHOTOS = 3, 131, 161, 162
PHOTO_LIST, UPLOAD = "get_student_body_photo_list/", "upload_student_body_photo/"
SIGN_OUT = 10004


def colour_at(app, x, y):
    """The strongest of red, green and blue."""
    pixel = Image.open(app.shot()).convert("RGB").getpixel((x, app.height - y))
    return ["red", "green", "blue"][pixel.index(max(pixel))] if max(pixel) - min(pixel) > 100 else None


@cache
def picture_bomb(side=24000):
    """A PNG of side x side clear pixels: a file of a few megabytes that would take gigabytes to decode."""

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    packer, rows = zlib.compressobj(1), bytes((1 + 4 * side) * 200)
    packed = b"".join(packer.compress(rows) for _ in range(side // 200)) + packer.flush()
    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", packed) + chunk(b"IEND", b"")


def many_scans(scans=50_000, side=512):
    """A grey progressive JPEG of side x side pixels whose last scan comes again and again: each scan takes 12 bytes
    and a pass over the whole picture."""
    out = io.BytesIO()
    Image.new("L", (side, side), 128).save(out, "JPEG", progressive=True)
    data = out.getvalue()
    last = data.rfind(b"\xff\xda")
    return data[:-2] + data[last:-2] * scans + b"\xff\xd9"


def give_avatar(server, user_id, picture, name="5ca115" * 5 + "ab.jpg"):
    """Under a name as the server gives its uploads."""
    folder = server.deployment.folder
    (folder / "pictures" / name).write_bytes(picture)
    with sqlite3.connect(folder / "studio.sqlite") as database:
        database.execute("UPDATE user SET avatar = ? WHERE user_id = ?", (name, user_id))
    return "pictures/" + name


def avatar_pixel(app, name):
    """The colour at the middle of the avatar in the row of that name."""
    row_y = centre(app.nodes(name)[0])[1]
    centre_x, centre_y = min((centre(node) for node in app.nodes("avatar")), key=lambda point: abs(point[1] - row_y))
    return Image.open(app.shot()).convert("RGB").getpixel((centre_x, app.height - centre_y))


def open_wall(app):
    open_member(app, "李娜")
    app.tap("身体相册")


def test_photo_is_uploaded_shown_and_fetched_again_after_a_sign_out(coach, server):
    todays = f"101|{date.today()}|p002.jpg"
    open_wall(coach)
    slot = coach.nodes("p002.jpg")[0]
    coach.tap(slot)
    assert coach.screens()[-1] == ONE_PHOTO and not coach.nodes("photo1") and "跳过" not in coach.texts()
    coach.tap("save")
    assert server.requests(UPLOAD) == []

    take_photo(coach, "photo2", "blue")
    take_photo(coach, "photo2", "red")
    assert colour_at(coach, *centre(coach.nodes("photo2")[0])) == "red"
    save = coach.nodes("save")[0]
    coach.tap(save, settle=False)
    coach.tap(save)
    (upload,) = server.requests(UPLOAD)
    assert list(upload.files) == ["side"] and upload["student_id"] == "101"
    assert coach.screens()[-1] == WALL and colour_at(coach, *centre(slot)) == "red"

    coach.tap(slot)
    assert colour_at(coach, 375, 667) == "red"
    coach.tap("showPhoto")
    assert not coach.nodes("showPhoto")

    coach.java(SIGN_OUT)
    assert not (coach.writable / todays).exists()
    coach.sign_in()
    open_wall(coach)
    assert coach.nodes(todays)


def test_wall_pages_by_the_servers_rows(coach, server):
    days = [row["upload_date"] for row in server.call(PHOTO_LIST, student_id=101, limit=0, offset=0, photo_type="")["rows"]]
    coach.open(WALL)
    for day in days[::2] + days[-1:]:
        coach.scroll_to(day, step=600)
    assert [request["offset"] for request in server.requests(PHOTO_LIST)][:2] == [0, 10]


def test_new_photo_replaces_todays_and_a_failed_upload_can_be_repeated(coach, server):
    coach.open(WALL)
    slot = coach.nodes("p003.jpg")[0]
    for colour in "red", "blue":
        coach.tap("学员相册")
        take_photo(coach, "photo3", colour)
        server.answer_next(UPLOAD, code=5, msg="稍后再试")
        coach.tap("save")
        assert coach.screens()[-1] == THREE_PHOTOS
        coach.tap("save")
        assert coach.screens()[-1] == WALL and colour_at(coach, *centre(slot)) == colour
    assert coach.texts().count("今天") == 1


def test_leaving_with_a_photo_asks_first(coach):
    coach.open(THREE_PHOTOS)
    take_photo(coach, "photo1")
    coach.back()
    assert "确定退出编辑吗？" in coach.texts()
    coach.tap("dialogRight")
    coach.back()
    coach.tap("dialogLeft")
    assert coach.screens() == [HOME]


def test_a_date_cannot_lead_out_of_the_apps_folder(coach, server):
    url = server.call(PHOTO_LIST, student_id=101, limit=1, offset=0, photo_type="")["rows"][0]["front_url"]
    (coach.writable / "101|x").mkdir()
    outside = coach.folder / "secret|p001.jpg"
    Image.new("RGB", (50, 50), "red").save(outside)
    before = outside.read_bytes()
    server.answer_next(PHOTO_LIST, data={"today": "2024-05-07", "rows": [{"upload_date": "x/../../secret", "front_url": url}]})

    coach.open(WALL)
    coach.tap(coach.nodes("p001.jpg")[-1])
    assert coach.screens()[-1] == ONE_PHOTO
    coach.java(SIGN_OUT)
    assert outside.read_bytes() == before


def test_pictures_too_large_to_decode_show_as_failed_and_the_app_lives_on(coach, server):
    front = f"101|{date.today()}|p001.jpg"
    server.call(UPLOAD, files={"front": picture_bomb()}, student_id=101)
    server.client("13800000002", server.password).call("upload_avatar/", files={"avatar": picture_bomb()})
    server.call("upload_avatar/", files={"avatar": picture_bomb()})

    open_wall(coach)
    slot = coach.nodes("p001.jpg")[0]
    assert not (coach.writable / front).exists() and colour_at(coach, *centre(slot)) is None
    coach.tap(slot)
    assert coach.screens()[-1] == ONE_PHOTO

    coach.restart()
    coach.open("ShopLayer")
    coach.tap("employeeMgr")
    # Her avatar looks as that of a colleague who has none.
    assert avatar_pixel(coach, "林晓雯") == avatar_pixel(coach, "赵雅婷")
    assert not (coach.writable / "coach_2.jpg").exists()
    assert "coach_1_temp.jpg of 24000 x 24000 pixels" in coach.log()


def test_a_members_avatar_of_many_scans_leaves_the_workbench_answering_at_every_start(coach, server):
    # Refused at its 300th scan, after some seconds of decoding; unrefused it would take many minutes.
    picture = many_scans(side=2048)
    url = give_avatar(server, 101, picture)
    stored = coach.writable / "cadet_101.jpg"
    for start in 1, 2:
        # Each start fetches it anew, since one that does not decode is not kept. It is held back until the start has
        # built the workbench, whose rows ask for it, so that what follows is the fetch and the decoding alone.
        server.answer_next(url, hold=True)
        coach.restart(settle=False)
        coach.wait_for("今日待上课程")
        longest, span = answers_once_released(
            coach, server, url, lambda _: coach.log().count("Cannot decode the picture") >= start, count=start
        )
        # Decoded on the main thread, it would hold one answer for most of the time until it was judged.
        assert longest < span / 2, (longest, span)
        coach.settle()
        assert "今日待上课程" in coach.texts() and not (stored.exists() and stored.read_bytes() == picture)
    assert len(server.requests(url)) == 2
