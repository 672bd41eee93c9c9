/*
 * Shows a member's profile in rows, loads it whenever the view appears, and opens a pop to change
 * the channel or the register date. The loaded profile and the two notices share `showChannel` and
 * `showRegisterDate`, which update the row and the text handed to the pop next time. A missing
 * value travels as an empty `Payload` and leaves what is shown unchanged.
 */
#include "screens/members/UserInfoPop.h"

#include "screens/Screen.h"
#include "screens/members/SettingStudentChannelPop.h"
#include "screens/members/SettingStudentRegistPop.h"
#include "ui/AddTextFormNode.h"

namespace {

Payload textOf(json::View value) {
    // Keeps a missing value apart from an empty text: anything but a string gives `nullopt`, which
    // `show` skips, while "" is still written to the row.
    return value.isString() ? Payload(value.asString()) : std::nullopt;
}

void show(AddTextFormNode* row, const Payload& text) {
    if (text) row->setValue(*text, true, false);
}

}  // namespace

bool UserInfoPop::init() {
    if (!BaseLayer::init()) return false;
    observe(notice::updateStudentChannel, [this](const Payload& channel) { showChannel(channel); });
    observe(notice::updateStudentRegist, [this](const Payload& date) { showRegisterDate(date); });
    addTitleBar(tr(Text::personalInfo));
    loadPop();
    addRows();
    return true;
}

void UserInfoPop::addRows() {
    float top = getTopY();
    // Takes the row's height off `top` before placing its centre. From 1000, the avatar row of 128
    // has its centre at 936 and ends at 872; the next, of 112, has its centre at 816.
    const auto addRow = [&](const char* caption, AutoTextFieldType type = AutoTextFieldType::value,
                            float rowHeight = 112) {
        auto* row = AddTextFormNode::create(type, 336, 0, width(), rowHeight);
        row->setLeftText(caption);
        top -= rowHeight;
        return ui::place(this, row, {width() / 2, top + rowHeight / 2});
    };
    const auto addLink = [&](const char* caption, const char* buttonName) {
        AddTextFormNode* row = addRow(caption);
        row->setRightIcon("arrow_right.png");
        row->setTextFormButton(buttonName, touchHandler());
        return row;
    };
    avatar_ = addRow("头像", AutoTextFieldType::caption, 128);
    nickname_ = addRow("姓名");
    sex_ = addRow("性别");
    birthday_ = addRow("生日");
    phone_ = addRow("手机号码");
    channel_ = addLink("来源渠道", "channelbtn");
    registerDate_ = addLink("注册日期", "registbtn");
}

void UserInfoPop::viewWillAppear() {
    // Uses the id as it is now, so `setUserId` has to be called before the view appears.
    api().get_student_info(studentId_, "", 0, 0, 0, 0, 0, 0, onSuccess([this](json::View info) { showProfile(info); }),
                           this, true);
}

void UserInfoPop::showProfile(json::View info) {
    if (const Payload url = textOf(info["avatar"])) avatar_->setTextFormAvatar(studentId_, *url, AvatarKind_student);
    // A number other than `Sex_male` shows as female; without a number the row stays as it is.
    if (int sex = 0; info.read("sex", sex)) show(sex_, sex == Sex_male ? "男" : "女");
    show(nickname_, textOf(info["nickname"]));
    show(birthday_, textOf(info["birthday"]));
    show(phone_, textOf(info["account"]));
    showChannel(textOf(info["source"]));
    showRegisterDate(textOf(info["register_time"]));
}

void UserInfoPop::showChannel(const Payload& channel) {
    // Falls back to the text already held, so an empty notice doesn't wipe what the pop will be
    // given.
    channelText_ = channel.value_or(channelText_);
    show(channel_, channel);
}

void UserInfoPop::showRegisterDate(const Payload& date) {
    registerText_ = date.value_or(registerText_);
    show(registerDate_, date);
}

void UserInfoPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) {
        close();
    } else if (name == "channelbtn") {
        if (auto* pop = layers().open<SettingStudentChannelPop>()) pop->setStudentChannel(channelText_, studentId_);
    } else if (name == "registbtn") {
        if (auto* pop = layers().open<SettingStudentRegistPop>()) pop->setStudentRegist(registerText_, studentId_);
    }
}
