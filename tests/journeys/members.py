"""Steps that the journeys about members share."""

from PIL import Image

MEMBER_PAGE = 126
START_CAMERA, PHOTO_TAKEN = 22, 10012


def open_member(app, name):
    """From the home screen to the page of a member who has bought a package."""
    app.open_tab("学员")
    app.tap(app.scroll_to(name))
    assert app.screens()[-1] == MEMBER_PAGE


def take_photo(app, slot, colour="red"):
    """Taps "photo1", "photo2" or "photo3" and answers as the camera, always with the same path for a slot."""
    app.messages()
    app.tap(slot)
    assert len(app.messages(START_CAMERA)) == 1
    path = app.folder / f"{slot}.jpg"
    Image.new("RGB", (300, 400), colour).save(path)
    app.java(PHOTO_TAKEN, str(path), code=int(slot[-1]))
