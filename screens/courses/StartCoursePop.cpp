/*
 * Builds the start popup whose list holds the course card, the device row and three figures above
 * the movements. `init` creates these rows, `showCourse` fills the card, and `showFigures` fills
 * the rest after `StartPopBase` has copied the reply into `course_`. The device hooks keep the
 * device row and the start button in step with the link.
 */
#include "screens/courses/StartCoursePop.h"

#include "screens/Screen.h"
#include "screens/courses/ClassRows.h"
#include "ui/cells/CourseListItemNode.h"

bool StartCoursePop::init() {
    if (!StartPopBase::init()) return false;
    startButton_ = addBottomBar("start", "开始上课");
    updateStartButton();
    // These rows go in before any movement. The base class removes only as many rows from the end
    // as it added itself, so they survive a reload of the plan.
    addHeaderRows(*addList(bottomBarHeight));
    return true;
}

void StartCoursePop::addHeaderRows(RefreshListView& list) {
    card_ = RowNode::create<CourseListItemNode>("class_item_bg.png", {width(), 146});
    card_->setCourseListButton("edit", touchHandler());
    list.pushBackCustomItem(ui::listRow(card_));

    device_ = rows::field("蓝牙状态");
    device_->setRightIcon("arrow_right.png");
    device_->setTextFormButton("connect", touchHandler());
    rows::showDevice(*device_, {});
    list.pushBackCustomItem(ui::fieldRow(device_));

    const auto addFigure = [&](const char* caption) {
        AddTextFormNode* field = rows::field(caption, AutoTextFieldType::richValue);
        list.pushBackCustomItem(ui::fieldRow(field));
        return field;
    };
    list.pushBackCustomItem(rows::title("训练目标"));
    targetScore_ = addFigure("目标分数");
    duration_ = addFigure("训练时间");
    movementCount_ = addFigure("训练数量");
    list.pushBackCustomItem(rows::title("训练项目"));
}

void StartCoursePop::showCourse() {
    if (!course_.course_student_list.empty()) card_->setStartCourseItem(course_);
}

void StartCoursePop::showFigures(json::View info) {
    // The reply only decides whether a figure is shown; the value comes from `course_`, which
    // `parseCourseInfo` has updated just before.
    if (info.has("target_score")) targetScore_->setRichTextValue(std::to_string(course_.course_target_score), "分");
    if (info.has("bespeak_begin_time") && info.has("bespeak_end_time")) {
        const int seconds = LogicMgr::calcTimeSpace(course_.course_bespeak_begin_time, course_.course_bespeak_end_time);
        // Whole minutes, rounded down: 5430 seconds are shown as 90.
        duration_->setRichTextValue(std::to_string(seconds / 60), "分钟");
    }
    const json::View movements = info["movement_list"];
    if (movements.isArray()) movementCount_->setRichTextValue(std::to_string(movements.size()), "项");

    device_->setButtonEnable(course_.need_device != NeedDevice_none);
    device_->setRightIconState(course_.need_device != NeedDevice_none);
    // Unless a device is required, a blank takes the place of the device text.
    if (course_.need_device != NeedDevice_required) device_->setValue(" ", true, true);
}

Widget* StartCoursePop::makeMovementRow(const ClassInfoItem& movement) const {
    return rows::movement(movement);
}

void StartCoursePop::showLinkChanged(bool connected) {
    if (connected) return;
    // Losing the link blocks the start only if the course requires a device. A new link changes
    // nothing until the server accepts the device.
    startButton_->setEnabled(course_.need_device != NeedDevice_required);
    rows::showDevice(*device_, {});
}

void StartCoursePop::showDeviceAccepted(const std::string& suffix) {
    // Drops the dash, so "-12" is shown as "12". The test for empty comes first because
    // `substr(1)` throws on an empty string.
    rows::showDevice(*device_, suffix.empty() ? "" : format("已连接设备ID：%s", suffix.substr(1).c_str()));
}

void StartCoursePop::willOpenLiveClass() {
    // Only a course with an optional device and no link gets past this line; the stored device is
    // then cleared before the live class opens.
    if (course_.need_device != NeedDevice_optional || logic().isBluetoothConnected()) return;
    logic().setDeviceID("");
    logic().forgetDevice();
}
