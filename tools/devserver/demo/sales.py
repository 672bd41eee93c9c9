"""The products, and who bought them."""

from itertools import cycle

from ..areas.orders import EFFECTIVE, WAITING, package_for
from .days import days_ago

COLUMNS = "shop_id product_name course_type_id low_unit_price high_unit_price need_device sale_status".split()
PRODUCTS = {
    1: (1, "私教减脂课", 1, 300, 500, 1, 1),
    2: (1, "私教塑形课", 1, 260, 400, 0, 1),
    3: (1, "燃脂小团课", 2, 80, 150, 0, 1),
    4: (1, "私教体验课", 3, 50, 100, 0, 1),
    5: (1, "场馆年卡", 4, 3000, 5000, 0, 1),
    6: (1, "私教包月卡", 5, 4000, 6000, 0, 1),
    7: (1, "搏击小团课", 2, 100, 180, 1, 1),
    8: (1, "产后修复课", 1, 400, 600, 2, 2),
    9: (2, "私教基础课", 1, 280, 420, 1, 1),
}

# Member, product, coach and seller, lessons, days since the purchase, days until expiry. Package ids follow this order.
ORDERS = [
    (101, 1, 1, 24, 160, None),
    (102, 1, 1, 20, 130, 200),
    (102, 2, 1, 10, 40, None),
    (103, 2, 1, 30, 100, None),
    (104, 1, 1, 12, 70, None),
    (101, 3, 1, 20, 65, None),
    (102, 3, 1, 20, 65, None),
    (103, 3, 1, 20, 64, None),
    (104, 3, 1, 20, 64, None),
    (105, 1, 1, 10, 0, None),
    (106, 1, 1, 10, 1, None),
    (107, 2, 1, 10, 150, -10),
    (108, 2, 1, 2, 90, None),
    (109, 6, 1, 0, 7, 23),
    (110, 1, 3, 24, 120, None),
    (110, 5, 3, 0, 30, 335),
    (111, 4, 1, 1, 2, None),
    (112, 4, 1, 1, 12, None),
    (102, 7, 1, 10, 35, None),
    (104, 7, 1, 10, 35, None),
    (91, 9, 1, 12, 20, None),
    (92, 9, 6, 12, 15, None),
    (101, 1, 1, 24, 45, None),
]
WAITING_ORDERS = [(110, 1, 3, 6, 1, None), (110, 1, 3, 12, 0, None)]
REGULARS_COACHES = (3, 4, 2)
REGULARS_DAYS = (0, 0, 1, 1, 3, 5, 7, 8, 10, 14, 20, 28, 35, 45, 62, 95, 125)


def create(db, regulars):
    for product_id, product in PRODUCTS.items():
        db.insert("product", product_id=product_id, **dict(zip(COLUMNS, product)))
    for order in ORDERS:
        _sell(db, *order)
    for student_id, coach_id, days in zip(regulars, cycle(REGULARS_COACHES), cycle(REGULARS_DAYS)):
        _sell(db, student_id, 1 + student_id % 2, coach_id, 12 + student_id % 3 * 6, days, None)
    for order in WAITING_ORDERS:
        _sell(db, *order, status=WAITING)


def _sell(db, student_id, product_id, coach_id, lessons, days, days_left, status=EFFECTIVE):
    day, price = days_ago(days), PRODUCTS[product_id][COLUMNS.index("low_unit_price")]
    order_id = db.insert(
        "student_order",
        student_product_id=package_for(db, student_id, product_id, coach_id, f"{day} 00:00:00"),
        student_order_status=status,
        seller_id=coach_id,
        payment_type_id=student_id % 4 + 1,
        paid_course=lessons,
        total_price=price * max(lessons, 1),
        purchase_date=day,
        effective_date=day if status == EFFECTIVE else "",
        expiry_date="" if days_left is None else days_ago(-days_left),
    )
    for target_type_id in (1, student_id % 3 + 1):
        db.insert("order_target", student_order_id=order_id, target_type_id=target_type_id)
