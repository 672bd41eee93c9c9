"""What a shop sells."""

from ..api import endpoint
from ..call import given
from ..refusal import found, require

ON_SALE, OFF_SALE = 1, 2
DEVICE_NEEDS = (0, 1, 2)  # none, a heart-rate strap, either


def find_product(call):
    query = "SELECT * FROM product_view WHERE shop_id = ? AND product_id = ?"
    return found(call.db.one(query, call.shop_id, call.integer("product_id")), "该课程不存在")


@endpoint("get_course_type_list/")
def get_course_type_list(call):
    return call.rows("SELECT * FROM course_type")


@endpoint("get_product_list/")
def get_product_list(call):
    return call.rows(
        """SELECT * FROM product_view WHERE shop_id = :shop_id AND :sale_status IN (0, sale_status)
               AND :course_type_id IN (0, course_type_id) AND :product_type_id IN (0, product_type_id)
           ORDER BY sale_status, product_id""",
        shop_id=call.shop_id,
        **call.filters("sale_status", "course_type_id", "product_type_id"),
    )


@endpoint("get_product_info/")
def get_product_info(call):
    product = find_product(call)
    if call.integer("with_statistic"):
        product["statistic_data"] = _statistic(call.db, product["product_id"])
    return product


@endpoint("add_product/")
def add_product(call):
    call.require_manager()
    course_type_id = call.integer("course_type_id")
    found(call.db.get("course_type", course_type_id), "课程类型不存在")
    terms = {"product_name": call.text("product_name")}
    terms |= call.filters("low_unit_price", "high_unit_price", "need_device")
    _check(terms)
    return {"product_id": call.db.insert("product", shop_id=call.shop_id, course_type_id=course_type_id, **terms)}


@endpoint("update_product/")
def update_product(call):
    call.require_manager()
    product = find_product(call)
    changes = given(product_name=call.text("product_name"))
    changes |= call.filters(*filter(call.has, ("low_unit_price", "high_unit_price", "need_device")))
    _check(product | changes)
    call.db.update("product", product["product_id"], **changes)


@endpoint("dispose_product/")
def dispose_product(call):
    call.require_manager()
    require(call.integer("sale_status") in (ON_SALE, OFF_SALE), "销售状态错误")
    call.db.update("product", find_product(call)["product_id"], sale_status=call.integer("sale_status"))


def _check(terms):
    require(terms["product_name"], "请输入课程名称")
    require(0 <= terms["low_unit_price"] <= terms["high_unit_price"], "价格区间错误")
    require(terms["need_device"] in DEVICE_NEEDS, "设备要求错误")


def _statistic(db, product_id):
    return db.one(
        """SELECT coalesce(sum(total_course), 0) AS total_course,
               coalesce(sum(finished_course), 0) AS total_finished_course,
               (SELECT total(total_price) FROM income WHERE product_id = :product_id) AS total_order_income,
               count(DISTINCT student_id) AS total_student,
               count(DISTINCT student_id) FILTER (WHERE status = 1) AS active_student,
               100.0 * count(DISTINCT student_id) FILTER (WHERE sex = 2) / max(count(DISTINCT student_id), 1)
                   AS female_student_ratio
           FROM package_view JOIN user ON user_id = student_id WHERE product_id = :product_id AND orders > 0""",
        product_id=product_id,
    )
