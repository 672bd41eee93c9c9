"""Steps on the form that sells a package."""

from pickers import pick


def enter_price(app, price, row="课程总价"):
    app.tap(row)
    app.type(price)
    app.tap("inputConfirm")


def fill_sale(app, product="私教减脂课", lessons="12", price="3600"):
    """Fills in all that a package of lessons needs."""
    pick(app, "购买课程名称", product)
    app.tap("减脂")
    pick(app, "购买课时", lessons)
    enter_price(app, price)


def confirm_sale(app, **then):
    app.tap("courseBtn")
    app.tap("confirm", **then)


def value_of(app, caption):
    """The text at the right of a form row's caption."""
    texts = app.texts()
    return texts[texts.index(caption) + 1]
