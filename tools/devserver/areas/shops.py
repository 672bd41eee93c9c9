"""The shops in which a user works."""

from ..api import endpoint
from ..call import MANAGER, given
from ..refusal import require

SHOP_QUOTA = 4
TEXTS = ("shop_name", "shop_short_name", "shop_phone", "province", "city", "district", "town", "address")


@endpoint("get_shop_list/")
def get_shop_list(call):
    reply = call.rows(
        """SELECT shop.*, '健身教练' AS coach_subject, '' AS wx_app_id
           FROM shop JOIN staff USING (shop_id) WHERE staff_id = ? ORDER BY shop_id""",
        call.user_id,
    )
    if call.integer("with_manager"):
        for shop in reply["rows"]:
            shop["shop_manager_list"] = _managers(call.db, shop["shop_id"])
    return reply | {"shop_quantity": SHOP_QUOTA}


@endpoint("add_shop/")
def add_shop(call):
    owned = call.db.value("SELECT count(*) FROM shop WHERE creater_id = ?", call.user_id)
    require(owned < SHOP_QUOTA, "店铺数量已达上限")
    require(call.text("shop_name"), "请输入店铺名称")
    shop_id = call.db.insert("shop", creater_id=call.user_id, **_texts(call))
    call.db.insert("staff", shop_id=shop_id, staff_id=call.user_id, staff_role=MANAGER)
    return {"shop_id": shop_id}


@endpoint("update_shop/")
def update_shop(call):
    call.require_manager()
    call.db.update("shop", call.shop_id, **_texts(call))


@endpoint("get_open_gate_code/")
def get_open_gate_code(call):
    query = "SELECT gate_code AS code FROM staff WHERE shop_id = ? AND staff_id = ?"
    return call.db.one(query, call.shop_id, call.user_id)


def _texts(call):
    return given(**{name: call.text(name) for name in TEXTS})


def _managers(db, shop_id):
    return db.all(
        """SELECT staff_id AS shop_manager_id, account, nickname, picture_url(avatar) AS avatar, sex
           FROM staff JOIN user ON user_id = staff_id WHERE shop_id = ? AND staff_role = ? ORDER BY staff_id""",
        shop_id,
        MANAGER,
    )
