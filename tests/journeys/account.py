"""Steps from the "me" tab to the user's account, profile and shops."""

from PIL import Image

LOGIN, HOME, SHOPS, SHOP_DETAIL, MANAGERS, SHOP_EDITOR, PROFILE, SECURITY = 1, 3, 111, 112, 113, 114, 170, 174
SHOP_FIELDS = "填写场馆名称", "填写街道和门牌号", "填写场馆电话"


def open_mine(app, *targets):
    app.open_tab("我的")
    for target in targets:
        app.tap(target)


def boxes(app, *placeholders):
    """Where the edit boxes are, for when their placeholders have given way to text; top first for equal ones."""
    found = [node for placeholder in dict.fromkeys(placeholders) for node in app.nodes(placeholder)]
    return sorted(found, key=lambda node: -node["y"])


def is_readable(app, warning):
    """Whether the text is drawn in the colour of warnings, and no row covers it."""
    node = app.nodes(warning)[0]
    top = app.height - node["y"] - node["height"]
    area = Image.open(app.shot()).convert("RGB").crop((node["x"], top, node["x"] + node["width"], top + node["height"]))
    return sum(red > green + 40 for red, green, _ in area.getdata()) > 100


def assert_refused(app, fields, button, cases):
    """Each case is the texts of the fields and the one warning that the button then shows."""
    warnings = {warning for _, warning in cases}
    for texts, warning in cases:
        for field, text in zip(fields, texts):
            app.fill(field, text)
        app.tap(button)
        assert warnings & set(app.texts()) == {warning}
        assert is_readable(app, warning)


def avatar_colour(app):
    node = app.nodes("userData")[0]
    return Image.open(app.shot()).getpixel((node["x"] + node["width"] / 2, app.height - node["y"] - node["height"] / 2))
