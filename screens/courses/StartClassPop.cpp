/*
 * Builds the group's start popup on `StartPopBase`, which loads the course, follows the device and
 * starts the class. `init` makes the summary, the course row on it and the bottom bar; the
 * overridden hooks then write the course, the reply's figures and the device's state into those
 * nodes. The hooks use the pointers unchecked, so `init` has to come first.
 */
#include "screens/courses/StartClassPop.h"

#include "screens/Screen.h"
#include "screens/courses/ClassRows.h"
#include "ui/cells/CourseSummaryNode.h"

namespace {

constexpr float margin = 26;

}  // namespace

bool StartClassPop::init() {
    if (!StartPopBase::init()) return false;
    summary_ = CourseSummaryNode::create({.height = 720, .coachRowBottom = 460, .coachRowHeight = 140, .avatarY = 90},
                                         touchHandler());
    addCourseRow();
    // The bar is made first, because its height is where the list begins.
    addList(addStartBar()->height())->pushBackCustomItem(summary_);
    return true;
}

// Creates `startButton_`, which the base class uses without a check, and returns the bar so that
// `init` can measure it.
Node* StartClassPop::addStartBar() {
    auto* bar = ui::addStretchedImage(this, "start_bg.png", {width(), 0}, anchor::bottomLeft, {}, 1);
    bar->setOpacity(0);
    startButton_ = ui::addButton(bar,
                                 {.name = "start",
                                  .picture = "start_class_enable.png",
                                  .disabled = "start_class_disable.png",
                                  .title = "马上开始",
                                  .style = style::plainLargeWhite,
                                  .anchor = anchor::middleBottom,
                                  .position = {width() / 2, 0}},
                                 touchHandler());
    startButton_->setTitleOffset({0, -20});
    updateStartButton();

    const float middle = bar->height() / 2;
    deviceId_ = ui::addLabel(bar, "", style::bodyWhite, anchor::middleLeft, {margin, middle - 3}, 10);
    deviceButton_ =
        ui::addButton(bar, {.name = "connect", .anchor = anchor::middleRight, .position = {width() - 52, middle - 10}},
                      touchHandler());
    rows::showLink(*deviceButton_);
    return bar;
}

void StartClassPop::addCourseRow() {
    // The name "edit" is what `StartPopBase::touchEvent` looks for, as with "start" and "connect"
    // in the bar.
    auto* row = ui::addButton(summary_, {.name = "edit", .size = Size(width(), 120), .position = {width() / 2, 660}},
                              touchHandler());
    const float middle = row->height() / 2;
    courseName_ = ui::addLabel(row, "----", style::largeStrong, anchor::middleLeft, {margin, middle});
    auto* arrow = ui::addImage(row, "arrow_right.png", anchor::middleRight, {width(), middle});
    ui::addLabel(row, "修改备课", style::smallSecondary, anchor::middleRight, {arrow->frame().x, middle});
    ui::addRule(row, {width() / 2, 0});
}

void StartClassPop::showCourse() {
    summary_->showPeople(course_);
    courseName_->setText(course_.course_name);
    updateStartButton();
    // Set here from the caller's course and again in `showFigures`, since the reply may change
    // `need_device`.
    deviceButton_->setVisible(course_.need_device != NeedDevice_none);
}

void StartClassPop::showFigures(json::View info) {
    summary_->showFigures(info);
    deviceButton_->setVisible(course_.need_device != NeedDevice_none);
}

Widget* StartClassPop::makeMovementRow(const ClassInfoItem& movement) const {
    return rows::movementName(movement);
}

void StartClassPop::showLinkChanged(bool connected) {
    rows::showLink(*deviceButton_);
    // A new link does not enable the button here; `onDeviceConfig` does that once the server has
    // accepted the device.
    if (!connected) startButton_->setEnabled(false);
}

void StartClassPop::showDeviceAccepted(const std::string& suffix) {
    // The suffix keeps its dash: "-12" is shown as "ID:-12". An empty suffix clears the label.
    deviceId_->setText(suffix.empty() ? "" : format("ID:%s", suffix.c_str()));
}

void StartClassPop::willOpenLiveClass() {
    logic().setAllTimeStamp(logic().getSystemTimeStamp());
}
