/*
 * Sorts actions into three reply classes by handing back one of three limits objects: studio,
 * record or list. The switch looks at the action alone, so the arguments of a request play no part
 * here. The caller gets a reference, not a copy. An action's name does not settle its class, so a
 * new one needs a look at what its reply can carry.
 */
#include "api/ReplyKinds.h"

// A C++ enum can hold a number that none of its enumerators has, for instance after a cast from an
// integer, and then no label matches. Without the return after the switch, the function would end
// without a value, which is undefined behaviour.
const replies::Limits& replyLimitsOf(ZRAction action) {
    // Each action is named, and none is left to a default, so that the build fails while a new one has no kind.
    switch (action) {
        // Labels share the next return below them, so an action's place decides its limits:
        // get_shop_staff_list runs on to `replies::studio`.
        case ZRAction_get_student_list:
        case ZRAction_get_idel_student_list:
        case ZRAction_get_shop_staff_list:
        case ZRAction_get_student_order_list: return replies::studio;

        // Lookups of one user, student or staff member stand here beside the calls that change
        // something. get_student_info gets these limits whichever optional parts are asked for.
        case ZRAction_student_bind_code:
        case ZRAction_onRegist:
        case ZRAction_reset_password:
        case ZRAction_login:
        case ZRAction_record_student_body:
        case ZRAction_bind_student:
        case ZRAction_add_course:
        case ZRAction_getUserInfo:
        case ZRAction_saveUserInfo:
        case ZRAction_update_password:
        case ZRAction_get_target_score:
        case ZRAction_finish_course:
        case ZRAction_del_course:
        case ZRAction_get_user_info:
        case ZRAction_update_student:
        case ZRAction_get_device_config:
        case ZRAction_upload_course_hr:
        case ZRAction_logout:
        case ZRAction_update_student_target:
        case ZRAction_get_student_info:
        case ZRAction_upload_avator:
        case ZRAction_update_course:
        case ZRAction_unbind_student:
        case ZRAction_upload_student_body_photo:
        case ZRAction_add_student_product:
        case ZRAction_start_course:
        case ZRAction_get_change_account_code:
        case ZRAction_change_account:
        case ZRAction_update_user:
        case ZRAction_add_movement:
        case ZRAction_update_student_order:
        case ZRAction_get_open_gate_code:
        case ZRAction_add_shop:
        case ZRAction_add_product:
        case ZRAction_del_product:
        case ZRAction_update_product:
        case ZRAction_get_staff_info:
        case ZRAction_update_staff:
        case ZRAction_update_shop:
        case ZRAction_add_shop_manager:
        case ZRAction_del_shop_manager:
        case ZRAction_dispose_product:
        case ZRAction_transfer_product:
        case ZRAction_confirm_student_order: return replies::record;

        // Not only lists stand here: lookups of one item, such as get_course_info or get_sport,
        // and the statistics share these limits. Moving one to the record group would tighten its
        // limit.
        case ZRAction_get_course_report:
        case ZRAction_get_coach_product_list:
        case ZRAction_get_course_list:
        case ZRAction_get_course_info:
        case ZRAction_get_all_movement_list:
        case ZRAction_get_shop_product_list:
        case ZRAction_get_payment_type_list:
        case ZRAction_get_source_list:
        case ZRAction_get_course_list_by_time:
        case ZRAction_get_student_course_list:
        case ZRAction_get_training:
        case ZRAction_get_training_list:
        case ZRAction_get_sport:
        case ZRAction_get_sport_list:
        case ZRAction_get_equipment:
        case ZRAction_get_equipment_list:
        case ZRAction_get_movement:
        case ZRAction_get_movement_list:
        case ZRAction_get_sport_level_list:
        case ZRAction_get_stat_info:
        case ZRAction_get_student_product_list:
        case ZRAction_get_student_body_photo_list:
        case ZRAction_get_student_body_data_list:
        case ZRAction_get_course_list_by_product:
        case ZRAction_get_shop_list:
        case ZRAction_get_product_list:
        case ZRAction_get_product_type_list:
        case ZRAction_get_course_type_list:
        case ZRAction_get_monthly_income_stat:
        case ZRAction_get_monthly_course_stat:
        case ZRAction_get_shop_income_index:
        case ZRAction_get_shop_product_income_by_date:
        case ZRAction_get_shop_staff_income_by_date:
        case ZRAction_get_shop_course_index:
        case ZRAction_get_shop_staff_course_by_date:
        case ZRAction_get_shop_product_course_by_date:
        case ZRAction_get_product_info:
        case ZRAction_get_coach_course_list:
        case ZRAction_get_shop_order_income_by_date:
        case ZRAction_get_target_type_list: return replies::list;
    }
    // A tag that names no action.
    return replies::list;
}
