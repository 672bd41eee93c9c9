/*
 * Shows a card with a person's data over three monthly figures. Building and filling are separate:
 * init loads the list, fillList creates the card with empty labels and figure nodes, then
 * setCoachItem writes the person and requestAction the figures. Both write through pointers that
 * fillList sets, so they must come after init.
 */
#include "screens/account/CoachInfoLayer.h"

#include "screens/Screen.h"
#include "ui/cells/FigureNode.h"
#include "ui/cells/MemberParts.h"

namespace {

constexpr float textX = 78;
constexpr float iconGap = 15;
constexpr char bandPicture[] = "mini_line_height.png";

}  // namespace

bool CoachInfoLayer::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::personalFigures));
    loadPop();
    addList(contentFrame());
    reloadList();
    return true;
}

void CoachInfoLayer::fillList(RefreshListView& list) {
    // Heights count from the bottom: in a card of 610 the avatar goes to 482 and the name to 344.
    auto* card = Panel::create({width(), 610});
    addFigures(card, addPerson(card) - 110);
    ui::addImage(card, bandPicture, anchor::middleBottom, {width() / 2, 0});
    list.pushBackCustomItem(card);
}

float CoachInfoLayer::addPerson(Node* card) {
    heading_.addAvatar(card, {52, card->height() - 128});
    const float y = heading_.addName(card, {textX, card->height() - 266}, iconGap)->y();
    account_ = ui::addLabel(card, "", {font::semibold, 28, color::green}, anchor::middleLeft,
                            {heading_.right() - iconGap + 150, y});
    birthday_ = ui::addLabel(card, "", style::body, anchor::middleLeft, {textX, y - 60});
    return y;
}

void CoachInfoLayer::addFigures(Node* card, float top) {
    const float y = ui::addImage(card, bandPicture, anchor::middleTop, {width() / 2, top})->frame().center().y - 52;
    constexpr auto style = FigureNode::Style::card;
    // The three stand in the middle of equal columns: at a width of 750, at 125, 375 and 625.
    newStudents_ = FigureNode::addTo(card, "本月新增学员", "名", {width() / 6, y}, style);
    sales_ = FigureNode::addTo(card, "本月课程销售额", "元", {width() / 2, y}, style);
    lessons_ = FigureNode::addTo(card, "本月授课", "节", {width() * 5 / 6, y}, style);
}

void CoachInfoLayer::setCoachItem(const CoachItem& person) {
    // Must come first: heading_.right() below depends on the name now shown.
    heading_.show(person);
    account_->setText(person.account);
    // A long name pushes the account aside.
    account_->setX(std::max(account_->x(), heading_.right() + iconGap));
    birthday_->setText(person.birthday);
}

// The request names no person, and a failed one leaves the figures as they were.
void CoachInfoLayer::requestAction() {
    const auto onFigures = [this](json::View data) {
        newStudents_->setCount(data["student_data"]["this_month_new_student"]);
        sales_->setMoney(data["order_data"]["order_income"]);
        lessons_->setCount(data["course_data"]["this_month_finished_course"]);
    };
    api().get_stat_info(1, 1, 1, onSuccess(onFigures), this, true);
}

void CoachInfoLayer::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) close();
}
