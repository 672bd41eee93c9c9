/*
 * Shows one staff member as a list of blocks and lets their role be switched between coach and
 * manager. setCoachItem stores the person and rebuilds the blocks through fillList, which keeps
 * pointers to the figures. getCoachInfo runs when the layer is about to appear, and showFigures
 * writes its answer into those figures. The role in person_ decides the look of the bottom button
 * and changes only after the server call has succeeded.
 */
#include "screens/account/ShopCoachInfoPop.h"

#include "screens/Screen.h"
#include "screens/account/CoachInfoPop.h"
#include "screens/account/StaffHeading.h"
#include "screens/courses/ClassesLayer.h"
#include "screens/members/StudentListMgrLayer.h"
#include "screens/sales/StudentProductListPop.h"
#include "ui/AvatarNode.h"
#include "ui/cells/FigureNode.h"

namespace {

constexpr float margin = 26;
constexpr float linkHeight = 112;

Node* addBlock(RefreshListView& list, float height) {
    ImageView* block = ImageView::create("input_white_bg.png");
    ui::stretch(block, {list.width(), height});
    list.pushBackCustomItem(block);
    return block;
}

// Returns the row it was given, so that calls can be nested: addRow makes the button, this adds
// the arrow and addCaption the texts.
Button* withArrow(Button* row) {
    ui::addImage(row, "arrow_right.png", anchor::middleRight, row->size().at(anchor::middleRight));
    return row;
}

void addCaption(Button* row, const std::string& icon, const std::string& text) {
    const float middle = row->height() / 2;
    const Node* picture = ui::addImage(row, icon, anchor::middleLeft, {margin, middle});
    // The text starts 16 after the icon's right edge, so icons of different widths keep the same
    // gap.
    ui::addLabel(row, text, style::small, anchor::middleLeft, {picture->frame().right() + 16, middle});
}

}  // namespace

bool ShopCoachInfoPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::staffDetail));
    enableTopBarRightLanguageID(Text::staffPackages, color::white, touchHandler());
    loadPop();
    // The button must exist before the list, whose frame is worked out from its top edge. Its
    // title stays blank until showRole sets it. Although it is named "delete", a tap on it leads
    // to changeRole.
    roleButton_ = ui::addLongButton(this, "delete", " ", margin, touchHandler());
    addList(contentFrame(roleButton_->frame().top()))->setItemsMargin(20);
    return true;
}

void ShopCoachInfoPop::setCoachItem(const CoachItem& person) {
    // The layer works on its own copy, so a later role change alters person_ and not the caller's
    // item.
    person_ = person;
    showRole();
    reloadList();
}

void ShopCoachInfoPop::fillList(RefreshListView& list) {
    addTopInfo(addBlock(list, 326));
    addBusinessFigures(addBlock(list, 222));
    addCaption(withArrow(addRow(addBlock(list, linkHeight), "coach_student", linkHeight)), "course_icon.png",
               "教练学员");
    addCaption(withArrow(addRow(addBlock(list, linkHeight), "coach_course", linkHeight)), "current_icon.png",
               "教练课程");
}

Button* ShopCoachInfoPop::addRow(Node* block, const std::string& name, float rowHeight) {
    return ui::addButton(
        block,
        {.name = name, .size = Size(width(), rowHeight), .anchor = anchor::topLeft, .position = {0, block->height()}},
        touchHandler());
}

void ShopCoachInfoPop::addTopInfo(Node* block) {
    // The frame is in the block's coordinates. In the 326 high block, a 160 high row at the top
    // has its lower edge at 166 and its middle at 246; the name goes 25 above that middle and the
    // account 25 below it.
    const Rect row = withArrow(addRow(block, "uinfo", 160))->frame();
    const float middle = row.center().y;
    StaffHeading heading;
    const float textX = heading.addAvatar(block, {margin, middle})->frame().right() + margin;
    heading.addName(block, {textX, middle + 25}, 5);
    heading.show(person_);
    ui::addLabel(block, person_.account, style::body, anchor::middleLeft, {textX, middle - 25});
    ui::addRule(block, {width() / 2, row.y});

    // The figures share the space under the rule: 166 - 52 puts them at 114, in three columns
    // centred on sixths of the width.
    const float y = row.y - 52;
    constexpr auto style = FigureNode::Style::staff;
    students_ = FigureNode::addTo(block, "学员总数", "人", {width() / 6, y}, style);
    sales_ = FigureNode::addTo(block, "销售总额", "元", {width() / 2, y}, style);
    lessons_ = FigureNode::addTo(block, "授课总数", "节", {width() * 5 / 6, y}, style);
}

void ShopCoachInfoPop::addBusinessFigures(Node* block) {
    Button* title = addRow(block, "report_data", linkHeight);
    addCaption(title, "details_icon.png", "业务数据");
    // With a 222 high block and a 112 high title row, the rule lies at 110 and the month figures
    // at 26.
    const float y = ui::addRule(block, {width() / 2, title->frame().y})->y() - 84;
    monthSales_ = addMonthFigure(block, {width() / 5 + 60, y}, "元 ", "本月销售额");
    monthLessons_ = addMonthFigure(block, {width() * 2 / 3 + 60, y}, "节 ", "本月授课");
}

Label* ShopCoachInfoPop::addMonthFigure(Node* block, Vec2 position, const std::string& unit,
                                        const std::string& caption) {
    // The value ends at the position and the unit starts there, so a longer number grows to the
    // left and doesn't run into its unit.
    Label* value = ui::addLabel(block, "--", {font::number, 36, color::text}, anchor::bottomRight, position);
    ui::addStyledText(block, {{unit, style::small}, {caption, style::captionSecondary}}, anchor::bottomLeft, position);
    return value;
}

void ShopCoachInfoPop::getCoachInfo() {
    // The request uses the id in person_, so setCoachItem has to run before it.
    api().get_staff_info(person_.coach_id, "", 1, 1, 1, onSuccess([this](json::View data) { showFigures(data); }), this,
                         true);
}

void ShopCoachInfoPop::showFigures(json::View data) {
    // The figures don't exist until fillList has run, and an answer that comes earlier is dropped.
    // One pointer stands for all five, because fillList creates them together.
    if (!students_) return;
    const json::View orders = data["order_data"], courses = data["course_data"];
    students_->setCount(data["student_data"]["total_student"]);
    sales_->setMoney(orders["total_order_income"]);
    lessons_->setCount(courses["total_finished_course"]);
    // If the field can't be read, the label keeps its text, which is "--" at first.
    if (double income = 0; orders.read("this_month_order_income", income))
        monthSales_->setText(format("%.02f", income));
    if (int count = 0; courses.read("this_month_finished_course", count)) monthLessons_->setText(std::to_string(count));
}

void ShopCoachInfoPop::changeRole() {
    // The role changes only on success, so a second tap during the call would send the same
    // request again.
    if (roleChange_.isPending()) return;
    // Any role other than coach takes the removal path, in line with the button's title in
    // showRole. The callback captures this value, so it applies the change that was requested.
    const bool promote = person_.staff_role == StaffRole_coach;
    const auto onChanged = roleChange_.track(onSuccess([this, promote] {
        // The role is stored first, because showRole reads it; other screens are told last. If the
        // call fails, the role and the button stay as they were.
        person_.staff_role = promote ? StaffRole_manager : StaffRole_coach;
        showRole();
        post(notice::refreshEmployeeList);
    }));
    if (promote) {
        api().add_shop_manager(api().getShopID(), person_.coach_id, onChanged, this, true);
    } else {
        api().del_shop_manager(api().getShopID(), person_.coach_id, onChanged, this, true);
    }
}

void ShopCoachInfoPop::showRole() {
    const bool isCoach = person_.staff_role == StaffRole_coach;
    roleButton_->setTitle(isCoach ? "设为店长" : "取消店长");
    roleButton_->setPictures(isCoach ? "long_button.png" : "logout_bg.png", "", "long_button_disabled.png");
}

void ShopCoachInfoPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) {
        close();
    } else if (name == "delete") {
        changeRole();
    } else if (name == "RightButton") {
        // Opening a layer can give null, so here and in the branches below the person or id is
        // handed over only if there is a layer to take it.
        if (auto* packages = layers().open<StudentProductListPop>()) packages->setCoachItem(person_);
    } else if (name == "uinfo") {
        if (auto* profile = layers().open<CoachInfoPop>())
            profile->setCoachItem(person_, UserType_coach, CoachInfoPop::Mode::plain, false, false);
    } else if (name == "coach_student") {
        if (auto* members = layers().open<StudentListMgrLayer>()) members->setCoachId(person_.coach_id);
    } else if (name == "coach_course") {
        if (auto* courses = layers().open<ClassesLayer>()) courses->setCoachId(person_.coach_id);
    }
}
