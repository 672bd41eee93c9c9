/*
 * Carries a start popup from a chosen course to the running class. `setClassItem` shows the course
 * at once and asks for its details; the reply updates `course_`, the figures, the start button and
 * the movement rows. Meanwhile a Bluetooth notice leads to `receiveConnected`, which has the
 * server check the device before it counts as accepted. A tap on "start" sends the request, and
 * its success opens `ClassingPop`. Subclasses must create `startButton_` and call `addList` before
 * a course is set, as both are used unchecked.
 */
#include "screens/courses/StartPopBase.h"

#include "screens/Screen.h"
#include "screens/courses/ClassStudentListPop.h"
#include "screens/courses/ClassingPop.h"
#include "screens/courses/DeviceLayer.h"
#include "screens/courses/EditCoursePop.h"

namespace {

constexpr float reconnectDelay = 0.25f;

void readCourseInfo(json::View data, StudentClassItem& course) {
    readTruncated(data, "target_score", course.course_target_score);
    // The two times are replaced together or not at all, so a reply with only one of them leaves
    // the old pair.
    if (std::string begin, end; data.read("bespeak_begin_time", begin) && data.read("bespeak_end_time", end)) {
        course.set_ocourse_bespeak_begin_time(begin);
        course.set_ocourse_bespeak_end_time(end);
    }
    data.read("product_id", course.product_id);
    data.read("course_type_id", course.course_type_id);
    data.read("course_type_name", course.course_type_name);
    data.read("need_device", course.need_device);
    // Without a coach id in the reply, the coach that the caller passed in stays.
    if (!data.has("coach_id")) return;
    readCoach(data, "coach_", course.coach);
    data.read("coach_account", course.coach.account);
}

}  // namespace

bool StartPopBase::init() {
    if (!BaseLayer::init()) return false;
    logic().instanceBluetooth();
    addTitleBar(tr(Text::startCourse));
    loadPop();

    observe(notice::receiveConnectUUID, [this] { receiveConnected(); });
    observe(notice::showBLSettingDialog, [this] {
        confirm(
            tr(Text::bluetoothQuestion), [] { logic().gotoOpenBLSetting(); }, tr(Text::bluetoothOff));
    });
    return true;
}

RefreshListView* StartPopBase::addList(float bottom) {
    list_ = ui::place(this, RefreshListView::create(), {0, bottom});
    list_->setSize({width(), getTopY() - bottom});
    list_->setBounceEnabled(true);
    return list_;
}

void StartPopBase::viewWillAppear() {
    // Reconnecting waits for `reconnectDelay` when the screen appears, while `refreshData` does it
    // at once.
    run(action::sequence({action::delay(reconnectDelay), action::call(guarded([this] { delayInitBluetooth(); }))}));
}

void StartPopBase::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) {
        // A class that was started from here and minimised still needs the device.
        if (!logic().isClassRunning()) logic().disconnectDevice();
        close();
    } else if (name == "start") {
        start();
    } else if (name == "connect") {
        layers().open<DeviceLayer>();
    } else if (name == "edit") {
        if (auto* pop = layers().open<EditCoursePop>()) pop->setClassItem(course_);
    } else if (name == "student") {
        if (auto* pop = layers().open<ClassStudentListPop>()) pop->setStudentV(course_.course_student_list);
    }
}

// The course

void StartPopBase::setClassItem(const StudentClassItem& course) {
    course_ = course;
    logic().taughtClass().prepare(course_);
    showCourse();
    api().get_course_info(course_.course_id, 1, 1, 0, onSuccess([this](json::View data) { parseCourseInfo(data); }),
                          this, true);
}

void StartPopBase::parseCourseInfo(json::View data) {
    // Must come first: `showFigures` and `updateStartButton` read the new values from `course_`.
    readCourseInfo(data, course_);
    showFigures(data);
    updateStartButton();
    reloadList(readRows(data["movement_list"], readPlanMovement));
}

void StartPopBase::reloadList(const std::vector<ClassInfoItem>& plan) {
    // Takes away only the movement rows of the last load. With 3 old rows and a plan of 5, the
    // last 3 items go, 5 are added and 5 is stored. Nothing else may be appended after the
    // movements, or it would be removed in their place.
    for (; movementRows_ > 0; --movementRows_) list_->removeLastItem();
    // The plan is listed from its last movement to its first.
    for (auto it = plan.rbegin(); it != plan.rend(); ++it) list_->pushBackCustomItem(makeMovementRow(*it));
    movementRows_ = plan.size();
}

// The device

void StartPopBase::updateStartButton() {
    startButton_->setEnabled(course_.need_device != NeedDevice_required || logic().isBluetoothConnected());
}

void StartPopBase::delayInitBluetooth() {
    if (reconnects()) logic().connectDevice(logic().getDeviceAddress());
}

// Handles both a made and a lost link. A link whose device has no name counts as lost, because the
// server is asked by name.
void StartPopBase::receiveConnected() {
    if (course_.need_device == NeedDevice_none) return;
    const std::string name = logic().getDeviceName();
    const bool connected = logic().isBluetoothConnected() && !name.empty();
    showLinkChanged(connected);
    if (connected)
        api().get_device_config(name, onReply([this](const Reply& reply) { onDeviceConfig(reply); }), this, true);
}

void StartPopBase::onDeviceConfig(const Reply& reply) {
    if (!reply.ok()) {
        // A device that the server does not confirm is forgotten as well as disconnected, and the
        // start button is not enabled.
        logic().forgetDevice();
        return logic().disconnectDevice();
    }
    // The link may have been lost while the server was asked.
    if (!logic().isBluetoothConnected()) return;

    const json::View config = reply.data["hr_config"];
    if (int count = 0; config.has("acquire_interval") && config.read("upload_number", count)) {
        logic().setUpload_number(count);
    }
    const std::string name = logic().getDeviceName();
    logic().setDeviceID(name);
    startButton_->setEnabled(true);
    // The last dash counts: "HR-A-07" gives "-07". A name without a dash gives an empty suffix.
    const std::size_t dash = name.rfind('-');
    showDeviceAccepted(dash == std::string::npos ? "" : name.substr(dash));
}

// The start

void StartPopBase::start() {
    // Further taps are ignored until the running request is answered.
    if (starting_.isPending()) return;
    api().start_course(course_.course_id, starting_.track(onSuccess([this] { onStartCourseDone(); })), this, true);
}

void StartPopBase::onStartCourseDone() {
    // If the live class is already open, it is neither prepared again nor opened twice.
    if (layers().find<ClassingPop>()) return;
    willOpenLiveClass();
    layers().open<ClassingPop>();
}
