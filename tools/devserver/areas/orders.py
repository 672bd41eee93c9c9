"""Orders, and the packages that members hold through them."""

from .. import dates
from ..api import endpoint
from ..refusal import found, require
from .members import find_member
from .products import ON_SALE, find_product
from .staff import staff_of_shop

EFFECTIVE, WAITING = 1, 3
USABLE = 1
BY_EXPIRY_ONLY = (4, 5)
ORDER_FILTERS = ("student_product_id", "student_id", "coach_id", "seller_id", "product_id", "course_type_id")


def find_package(call, student_product_id):
    query = "SELECT * FROM package_view WHERE shop_id = ? AND student_product_id = ?"
    return found(call.db.one(query, call.shop_id, student_product_id), "该学员课程不存在")


def package_for(db, student_id, product_id, coach_id, create_time):
    """A further purchase of the same product for the same coach tops up the package."""
    key = {"student_id": student_id, "product_id": product_id, "coach_id": coach_id}
    query = """SELECT student_product_id FROM package_view WHERE NOT expired
                   AND student_id = :student_id AND product_id = :product_id AND coach_id = :coach_id"""
    return db.value(query, **key) or db.insert("package", **key, create_time=create_time)


@endpoint("get_payment_type_list/")
def get_payment_type_list(call):
    return call.rows("SELECT * FROM payment_type")


@endpoint("get_target_type_list/")
def get_target_type_list(call):
    return call.rows("SELECT * FROM target_type")


@endpoint("add_student_order/")
def add_student_order(call):
    """A manager's sale takes effect at once; a coach's waits for a manager."""
    member, product = find_member(call), find_product(call)
    require(product["sale_status"] == ON_SALE, "该课程已下架")
    coach_id = staff_of_shop(call, call.integer("coach_id") or call.user_id)
    package_id = package_for(call.db, member["student_id"], product["product_id"], coach_id, dates.now())
    terms = _terms(call, product["course_type_id"])
    order_id = call.db.insert("student_order", student_product_id=package_id, student_order_status=WAITING, **terms)
    _set_targets(call, order_id)
    if call.is_manager:
        _put_into_effect(call.db, order_id)
    return {"student_order_id": order_id, "student_product_id": package_id}


@endpoint("update_student_order/")
def update_student_order(call):
    order = _find_order(call)
    if order["student_order_status"] != WAITING:
        call.require_manager()
    call.db.update("student_order", order["student_order_id"], **_terms(call, order["course_type_id"]))
    _set_targets(call, order["student_order_id"])


@endpoint("confirm_student_order/")
def confirm_student_order(call):
    call.require_manager()
    order = _find_order(call)
    require(order["student_order_status"] == WAITING, "该订单已确认")
    _put_into_effect(call.db, order["student_order_id"])


@endpoint("get_student_order_list/")
def get_student_order_list(call):
    reply = call.rows(
        """SELECT * FROM order_view JOIN student_view USING (shop_id, student_id) JOIN coach_view USING (coach_id)
           WHERE shop_id = :shop_id AND :student_product_id IN (0, student_product_id)
               AND :student_id IN (0, student_id) AND :coach_id IN (0, coach_id) AND :seller_id IN (0, seller_id)
               AND :product_id IN (0, product_id) AND :course_type_id IN (0, course_type_id)
               AND :payment_type_id IN (0, payment_type_id) AND :status IN (0, student_order_status)
               AND purchase_date BETWEEN :first AND :last
           ORDER BY purchase_date DESC, student_order_id DESC""",
        shop_id=call.shop_id,
        **call.filters(*ORDER_FILTERS, "payment_type_id", "status"),
        **call.time_period()._asdict(),
    )
    query = "SELECT target_type.* FROM order_target JOIN target_type USING (target_type_id) WHERE student_order_id = ?"
    for order in reply["rows"]:
        order["target_type_list"] = call.db.all(query, order["student_order_id"])
    return reply


@endpoint("get_student_product_list/")
def get_student_product_list(call):
    # The mask's n-th digit says whether course type n is wanted. One that wants nothing leaves it to the type id.
    return call.rows(
        """SELECT package_view.*, status AS student_product_status, student_view.*, coach_view.*
           FROM package_view JOIN member USING (shop_id, student_id) JOIN student_view USING (shop_id, student_id)
               JOIN coach_view USING (coach_id)
           WHERE shop_id = :shop_id AND :student_id IN (0, student_id) AND :coach_id IN (0, coach_id)
               AND :status IN (0, status)
               AND iif(instr(:mask, '1'), substr(:mask, course_type_id, 1) = '1',
                       :course_type_id IN (0, course_type_id))
           ORDER BY status, student_product_id""",
        shop_id=call.shop_id,
        mask=call.text("course_type_mask"),
        **call.filters("student_id", "coach_id", "status", "course_type_id"),
    )


@endpoint("transfer_student_product/")
def transfer_student_product(call):
    call.require_manager()
    coach_id = staff_of_shop(call, call.integer("to_coach_id"))
    for package_id in call.integers("student_product_id_list"):
        find_package(call, package_id)
        call.db.update("package", package_id, coach_id=coach_id)


def _find_order(call):
    query = "SELECT * FROM order_view WHERE shop_id = ? AND student_order_id = ?"
    return found(call.db.one(query, call.shop_id, call.integer("student_order_id")), "该订单不存在")


def _terms(call, course_type_id):
    terms = call.filters("paid_course", "free_course", "total_price", "payment_type_id")
    require(min(terms.values()) >= 0, "课时和价格不能为负数")
    found(call.db.get("payment_type", terms["payment_type_id"]), "支付方式不存在")
    if course_type_id in BY_EXPIRY_ONLY:
        require(call.date("expiry_date"), "请选择到期时间")
    else:
        require(terms["paid_course"] + terms["free_course"], "请选择课时数")
    return terms | {
        "seller_id": staff_of_shop(call, call.integer("seller_id")),
        "purchase_date": call.date("purchase_date") or dates.today(),
        "expiry_date": call.date("expiry_date"),
    }


def _set_targets(call, order_id):
    call.db.run("DELETE FROM order_target WHERE student_order_id = ?", order_id)
    for target_type_id in call.integers("target_type_id_list"):
        found(call.db.get("target_type", target_type_id), "训练目标不存在")
        call.db.insert("order_target", student_order_id=order_id, target_type_id=target_type_id)


def _put_into_effect(db, order_id):
    db.update("student_order", order_id, student_order_status=EFFECTIVE, effective_date=dates.today())
