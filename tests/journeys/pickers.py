"""Opens the Java side's pickers by a tap and answers them, as its user would."""

import json

BIRTH_PICKER, LIST_PICKER, COLUMN_PICKER, DATE_ANSWER = 103, 104, 105, 10001
REGION_ANSWER = 10002
CANCELLED = 6


def open_picker(app, target, kind):
    """Returns the parameters that Java got."""
    app.messages()
    app.tap(target, settle=False)
    (message,) = app.messages(kind)
    return message["params"]


def offered(params, key="vValueList"):
    return json.loads(params[key])[key]


def pick(app, target, choice):
    """`choice` is one of the texts on offer, or a position."""
    params = open_picker(app, target, LIST_PICKER)
    position = choice if isinstance(choice, int) else offered(params).index(choice)
    app.java(LIST_PICKER, {"msgName": params["msgName"], "select1": position})
    return params


def pick_columns(app, target, answer):
    """`answer` is "left position|right position"."""
    params = open_picker(app, target, COLUMN_PICKER)
    app.java(COLUMN_PICKER, {"msgName": params["msgName"], "time": answer})
    return params


def pick_date(app, target, date):
    params = open_picker(app, target, BIRTH_PICKER)
    app.java(DATE_ANSWER, {"msgName": params["msgName"], "date": date})
    return params


def pick_region(app, region):
    app.tap("address_picker", settle=False)
    app.java(REGION_ANSWER, region)
