"""A shop's coaches and managers."""

from ..api import endpoint
from ..call import COACH, MANAGER
from ..refusal import found, require
from . import people, reports, sms

NO_SUCH_STAFF = "该员工不存在"
FIGURES = {"with_order": "order_data", "with_student": "student_data", "with_course": "course_data"}


def staff_of_shop(call, staff_id):
    """Returns the id, or refuses one that does not work in the request's shop."""
    query = "SELECT staff_id FROM staff WHERE shop_id = ? AND staff_id = ?"
    return found(call.db.value(query, call.shop_id, staff_id), NO_SUCH_STAFF)


@endpoint("get_staff_list/")
@endpoint("get_shop_staff_list/")
def get_staff_list(call):
    return call.rows(
        """SELECT staff_id, staff_role, account, nickname, nickname AS staff_nickname, picture_url(avatar) AS avatar,
               sex, birthday, age(birthday) AS age
           FROM staff JOIN user ON user_id = staff_id WHERE shop_id = ? AND ? IN (0, staff_role) ORDER BY staff_id""",
        call.shop_id,
        call.integer("staff_role"),
    )


@endpoint("get_staff_info/")
def get_staff_info(call):
    staff_id = call.integer("staff_id")
    if not staff_id:
        user = found(people.user_with_account(call.db, call.text("staff_account")), NO_SUCH_STAFF)
        staff_id = staff_of_shop(call, user["user_id"])
    return _profile(call, staff_id) | _figures(call, staff_id)


@endpoint("get_stat_info/")
def get_stat_info(call):
    return _figures(call, call.user_id)


@endpoint("get_staff_bind_code/")
def get_staff_bind_code(call):
    call.require_manager()
    sms.send_code(call.db, call.text("staff_account"), "join staff")


@endpoint("bind_staff/")
def bind_staff(call):
    call.require_manager()
    require(call.integer("staff_role") in (COACH, MANAGER), "员工类型错误")
    staff_id = people.verified_user_id(call, call.text("staff_account"), "join staff")
    _employ(call, staff_id, call.integer("staff_role"))
    return _profile(call, staff_id)


@endpoint("update_staff/")
def update_staff(call):
    call.require_manager()
    people.update_profile(call, _colleague(call, call.integer("staff_id"))["user_id"])


@endpoint("unbind_staff/")
def unbind_staff(call):
    staff_id = _dismissible_staff(call)
    query = "SELECT count(*) FROM package_view WHERE shop_id = ? AND coach_id = ? AND status = 1"
    require(not call.db.value(query, call.shop_id, staff_id), "请先转移该教练名下的课程")
    call.db.run("DELETE FROM staff WHERE shop_id = ? AND staff_id = ?", call.shop_id, staff_id)


@endpoint("add_shop_manager/")
def add_shop_manager(call):
    call.require_manager()
    _employ(call, _colleague(call, call.integer("staff_id"))["user_id"], MANAGER)


@endpoint("del_shop_manager/")
def del_shop_manager(call):
    staff_id = _dismissible_staff(call)
    call.db.run("UPDATE staff SET staff_role = ? WHERE shop_id = ? AND staff_id = ?", COACH, call.shop_id, staff_id)


def _colleague(call, staff_id):
    """Staff of this shop or of another that the user manages: the app adds managers to shops besides the current."""
    user = call.db.one(
        """SELECT user.* FROM user JOIN staff ON staff_id = user_id WHERE user_id = ? AND (shop_id = ? OR
               shop_id IN (SELECT shop_id FROM staff WHERE staff_id = ? AND staff_role = ?))""",
        staff_id,
        call.shop_id,
        call.user_id,
        MANAGER,
    )
    return found(user, NO_SUCH_STAFF)


def _profile(call, staff_id):
    return people.profile(call, _colleague(call, staff_id)) | {"staff_id": staff_id}


def _figures(call, staff_id):
    figures = reports.staff_figures(call.db, call.shop_id, staff_id)
    return {name: figures[name] for flag, name in FIGURES.items() if call.integer(flag)}


def _employ(call, staff_id, role):
    call.db.run(
        """INSERT INTO staff (shop_id, staff_id, staff_role) VALUES (?, ?, ?)
           ON CONFLICT DO UPDATE SET staff_role = max(staff_role, excluded.staff_role)""",
        call.shop_id,
        staff_id,
        role,
    )


def _dismissible_staff(call):
    call.require_manager()
    staff_id = staff_of_shop(call, call.integer("staff_id"))
    owner_id = call.db.value("SELECT creater_id FROM shop WHERE shop_id = ?", call.shop_id)
    require(staff_id != owner_id, "不能移除店铺创建者")
    return staff_id
