"""Sums over the orders in effect, credited to their sellers, and the finished classes, credited to their coaches.

Trial packages have a figure of their own in the monthly figures by kind, and count in no total: the app sums the other
kinds into its totals and leaves trial orders and classes out of its own sums, so every total here does the same."""

from .. import dates
from ..api import endpoint

PERIOD_NAMES = {"day": "日", "week": "周", "month": "月"}
COURSE_KINDS = {1: "private", 2: "group", 3: "trial", 4: "time_venues", 5: "time_private"}
DEFAULT_MONTHS, MOST_MONTHS = 6, 120

# All four take the values that _scope makes.
INCOME = "income WHERE shop_id = :shop_id AND :staff_id IN (0, seller_id) AND purchase_date BETWEEN :first AND :last"
LESSONS = "lesson WHERE shop_id = :shop_id AND :staff_id IN (0, coach_id) AND day BETWEEN :first AND :last"
TRIAL = 3
COUNTED = f"course_type_id != {TRIAL}"
SALES = f"{INCOME} AND {COUNTED}"
TAUGHT = f"{LESSONS} AND {COUNTED}"
LESSON_SUMS = "count(DISTINCT course_id) AS course_quantity, round(total(course_unit_price), 2) AS course_cost"


def _scope(shop_id, staff_id, period):
    return {"shop_id": shop_id, "staff_id": staff_id, **period._asdict()}


def _income(db, scope):
    return db.value(f"SELECT total(total_price) FROM {SALES}", **scope)


def _lessons(db, scope):
    return db.one(f"SELECT {LESSON_SUMS} FROM {TAUGHT}", **scope)


def staff_figures(db, shop_id, staff_id):
    ever, month = _scope(shop_id, staff_id, dates.ALL_TIME), _scope(shop_id, staff_id, dates.period("month"))
    income, lessons = _income(db, month), _lessons(db, month)
    students = db.one(
        """SELECT count(*) AS total_student, count(*) FILTER (WHERE since >= :first) AS this_month_new_student
           FROM (SELECT min(create_time) AS since FROM package_view JOIN member USING (shop_id, student_id)
                 WHERE shop_id = :shop_id AND coach_id = :staff_id GROUP BY student_id)""",
        **month,
    )
    return {
        "student_data": students,
        "order_data": {
            "total_order_income": _income(db, ever),
            "this_month_order_income": income,
            "order_income": income,
        },
        "course_data": {
            "total_finished_course": _lessons(db, ever)["course_quantity"],
            "this_month_finished_course": lessons["course_quantity"],
            "this_month_finished_course_cost": lessons["course_cost"],
        },
    }


@endpoint("get_monthly_income_stat/")
def get_monthly_income_stat(call):
    return _months(call, f"SELECT course_type_id, total(total_price) FROM {INCOME} GROUP BY 1", "order_income", 0.0)


@endpoint("get_monthly_course_stat/")
def get_monthly_course_stat(call):
    return _months(call, f"SELECT course_type_id, count(DISTINCT course_id) FROM {LESSONS} GROUP BY 1", "course", 0)


@endpoint("get_shop_income_index/")
def get_shop_income_index(call):
    return [row | {"total_income": _income(call.db, scope)} for row, scope in _current_periods(call)]


@endpoint("get_shop_course_index/")
def get_shop_course_index(call):
    periods = _current_periods(call)
    return [row | {"total_course": _lessons(call.db, scope)["course_quantity"]} for row, scope in periods]


@endpoint("get_shop_staff_income_by_date/")
def get_shop_staff_income_by_date(call):
    query = f"""SELECT seller_id AS staff_id, seller_nickname AS staff_nickname, count(*) AS order_quantity,
                    total(total_price) AS order_income
                FROM {SALES} GROUP BY seller_id"""
    return _breakdown(call, "staff_order_list", query)


@endpoint("get_shop_staff_course_by_date/")
def get_shop_staff_course_by_date(call):
    query = f"""SELECT coach_id AS staff_id, (SELECT nickname FROM user WHERE user_id = coach_id) AS staff_nickname,
                    {LESSON_SUMS}
                FROM {TAUGHT} GROUP BY coach_id"""
    return _breakdown(call, "staff_course_list", query)


@endpoint("get_shop_product_course_by_date/")
def get_shop_product_course_by_date(call):
    query = f"SELECT product_id, product_name, course_type_name, {LESSON_SUMS} FROM {TAUGHT} GROUP BY product_id"
    return _breakdown(call, "course_info_list", query)


@endpoint("get_shop_order_income_by_date/")
def get_shop_order_income_by_date(call):
    query = f"""SELECT *, (SELECT nickname FROM user WHERE user_id = student_id) AS student_nickname
                FROM {SALES} ORDER BY purchase_date DESC, student_order_id DESC"""
    return _breakdown(call, "order_list", query)


def _months(call, query, figure, zero):
    """Oldest first: the app takes the last row for the current month."""
    shop_id, rows = call.shop_id, []
    skipped = min(max(call.integer("offset"), 0), MOST_MONTHS)
    for back in reversed(range(min(call.integer("limit") or DEFAULT_MONTHS, MOST_MONTHS))):
        month = dates.period("month", -back - skipped)
        sums = dict(call.db.run(query, **_scope(shop_id, call.integer("staff_id"), month)))
        figures = {f"{kind}_{figure}": sums.get(course_type, zero) for course_type, kind in COURSE_KINDS.items()}
        rows.append({"date": month.first} | figures)
    return {"rows": rows}


def _current_periods(call):
    for kind, name in PERIOD_NAMES.items():
        period = dates.period(kind)
        row = {"date_type": kind, "type_name": name, "begin_date": period.first, "end_date": period.last}
        yield row, _scope(call.shop_id, 0, period)


def _breakdown(call, name, query):
    period = call.date_period()
    rows = call.db.all(query, **_scope(call.shop_id, call.integer("staff_id"), period))
    return {name: rows, "begin_date": period.first, "end_date": period.last, "today_date": dates.today()}
