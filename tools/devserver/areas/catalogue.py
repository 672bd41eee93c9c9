"""The movements from which a class is planned, by training, sport and equipment."""

from ..api import endpoint
from ..refusal import found, require

UNITS = ("个", "分", "秒")

LEVELS = [
    {"id": 1, "name": "轻松", "weighted": 0.8},
    {"id": 2, "name": "适中", "weighted": 1.0},
    {"id": 3, "name": "吃力", "weighted": 1.2},
]


@endpoint("get_training_list/")
def get_training_list(call):
    return call.rows("SELECT * FROM training ORDER BY id")


@endpoint("get_sport_list/")
def get_sport_list(call):
    return {"rows": call.page(_used(call.db, "sport", _movements(call)))}


@endpoint("get_equipment_list/")
def get_equipment_list(call):
    return {"rows": call.page(_used(call.db, "equipment", _movements(call)))}


@endpoint("get_movement_list/")
def get_movement_list(call):
    return {"rows": call.page(_movements(call))}


@endpoint("get_all_movement_list/")
def get_all_movement_list(call):
    movements = _movements(call)

    def section(kind, name, *inner_kinds):
        entries = _used(call.db, kind, movements)
        for entry in entries:
            own = [movement for movement in movements if movement[f"{kind}_id"] == entry["id"]]
            entry |= {f"{inner}s": _ids(inner, own) for inner in inner_kinds}
        return {"id": kind, "name": name, "data": entries}

    return [
        {"id": "level", "name": "难度", "data": LEVELS},
        {"id": "movement_list", "name": "动作", "data": movements},
        section("equipment", "器械", "movement"),
        section("sport", "部位", "equipment", "movement"),
        section("training", "训练", "sport", "equipment", "movement"),
    ]


@endpoint("add_movement/")
def add_movement(call):
    found(call.db.get("training", call.integer("training_id")), "训练分类不存在")
    require(call.text("movement_name"), "请输入动作名称")
    require(call.text("unit") in UNITS and call.integer("interval") > 0, "单组训练内容错误")
    movement_id = call.db.insert(
        "movement",
        creater_id=call.user_id,
        default_value=call.integer("default"),
        **call.filters("training_id", "max", "interval"),
        **{name: call.text(name) for name in ("movement_name", "unit", "weight_unit")},
        **{name: call.decimal(name) for name in ("default_weight", "max_weight", "weight_interval")},
    )
    return {"movement_id": movement_id}


def _movements(call):
    """The built-in ones and the user's own, as far as they pass the request's filters."""
    return call.db.all(
        """SELECT movement.*, default_value AS "default", name AS training_name
           FROM movement JOIN training ON id = training_id
           WHERE creater_id IN (0, :user_id) AND :training_id IN (0, training_id) AND :sport_id IN (0, sport_id)
               AND :equipment_id IN (0, equipment_id)
           ORDER BY movement_id""",
        user_id=call.user_id,
        **call.filters("training_id", "sport_id", "equipment_id"),
    )


def _ids(kind, movements):
    return sorted({movement[f"{kind}_id"] for movement in movements} - {None})


def _used(db, kind, movements):
    ids = _ids(kind, movements)
    return [entry for entry in db.all(f"SELECT * FROM {kind} ORDER BY id") if entry["id"] in ids]
