/*
 * Builds the shared frame of a member page: a title bar and one scrolling column, whose blocks are
 * appended in the order of the calls. A newly set student and the body data notification both end
 * in updateInfo(), which the subclass implements. showIdentity() then writes into the name label,
 * the sex icon and the avatar, so setNameLabel() must have run and avatar_ must be set before it.
 */
#include "screens/members/MemberPage.h"

#include "screens/Screen.h"
#include "ui/AddMainButtonNode.h"
#include "ui/AddTextFormNode.h"
#include "ui/cells/MemberParts.h"

bool MemberPage::initPage(const std::string& title) {
    if (!BaseLayer::init()) return false;
    observe(notice::updateBodyData, [this] { updateInfo(); });
    addTitleBar(title);
    loadPop();
    // column() dereferences the view of entry 0, so blocks can be added only once this list
    // exists.
    initListViewMap({{.size = {width(), getTopY()}}});
    selectListView(0);
    return true;
}

void MemberPage::setStudentItem(const StudentItem& student) {
    // The item is stored before updateInfo() runs, because the subclass reads student() and
    // studentId() there.
    studentItem_ = student;
    updateInfo();
}

void MemberPage::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "RightButton") member::openPackageStep(studentId());
}

// Building blocks

Panel* MemberPage::addBlock(float blockHeight) {
    auto* block = Panel::create({width(), blockHeight});
    column().pushBackCustomItem(block);
    return block;
}

void MemberPage::addSeparator() {
    auto* band = ImageView::create("mini_line_height.png");
    Panel* block = addBlock(band->height());
    ui::place(block, band, block->center());
}

AddTextFormNode* MemberPage::addLinkRow(const std::string& caption, const std::string& buttonName) {
    Panel* block = addBlock(112);
    auto* row = AddTextFormNode::create(AutoTextFieldType::value, 336, 0, width(), block->height());
    row->setLeftText(caption);
    row->setRightIcon("arrow_right.png");
    row->setTextFormButton(buttonName, touchHandler());
    return ui::place(block, row, block->center());
}

Panel* MemberPage::addPortrait() {
    Panel* block = addBlock(280);
    avatar_ = AvatarNode::create();
    avatar_->setAvatarScale(1);
    // With an avatar 160 high, y is 280 - 80 - 60 = 140, which leaves 60 above it.
    ui::place(block, avatar_, {width() / 2, block->height() - avatar_->height() / 2 - 60});
    return block;
}

void MemberPage::addBigButton(Node* parent, float bottom, const std::string& text, const std::string& name) {
    auto* button = RowNode::create<AddMainButtonNode>("main_btn_bg.png");
    button->setViewContentSize({button->width(), bigButtonHeight});
    button->setTextItem(text);
    button->setIconItem("main_btn_green_icon.png");
    button->setAddBtnCallback(name, touchHandler());
    ui::place(parent, button, {width() / 2, bottom + bigButtonHeight / 2});
}

// Who the member is

void MemberPage::setNameLabel(Label* name, float iconGap) {
    name_ = name;
    sexGap_ = iconGap;
    sex_ = member::addSexIcon(name, iconGap);
}

void MemberPage::showIdentity(json::View info) {
    if (std::string nickname; info.read("nickname", nickname)) name_->setText(nickname);
    // The icon is placed again after the text was set, since a new nickname can change the label's
    // width.
    member::placeAfter(sex_, name_, sexGap_);

    StudentItem person;
    // Avatar and sex change only when all three values could be read; otherwise both stay as they
    // were.
    if (info.read("student_id", person.student_id) && info.read("avatar", person.student_avatar) &&
        info.read("sex", person.student_sex)) {
        member::showAvatar(avatar_, person);
        member::showSex(sex_, person.student_sex);
    }
}
