/*
 * Builds a member row that holds the parts of both layouts at once, and shows or hides them when
 * it is filled. `createRow` makes a cell, gives it the list's width and fills it. `setStudentItem`
 * keeps a copy of the member, sets the shared parts and leaves the rest to `showStatus` or
 * `showNameLine`. The booking button works from that copy.
 */
#include "ui/cells/StudentItemNode.h"

#include "ui/cells/MemberParts.h"

Panel* StudentItemNode::createRow(const StudentItem& student, ListKind listKind, float width) {
    auto* cell = RowNode::create<StudentItemNode>("student_item_bg.png");
    cell->setViewContentSize({width, cell->height()});
    cell->setStudentItem(student, listKind);
    return ui::listRow(cell, student.student_id);
}

void StudentItemNode::initContentView() {
    const TextStyle grey = style::smallSecondary;
    avatar_ = member::addAvatar(this, 26);
    // Three parts start at this same point; the layouts move them apart once the widths of the
    // texts are known.
    const Vec2 upperLine{avatar_->frame().right() + 26, height() / 2 + 20};

    spareSex_ = ui::addImage(this, "sexy_b.png", anchor::middleLeft, upperLine);
    name_ = ui::addLabel(this, "--", style::body, anchor::middleLeft, upperLine);
    sex_ = member::addSexIcon(name_, 5);
    secondary_ = ui::addLabel(this, "--/--", grey, anchor::middleLeft, upperLine);
    account_ = ui::addLabel(this, "--", grey, anchor::middleLeft, upperLine - Vec2(0, 40));

    auto* book = ui::addButton(this, {.name = "beike",
                                      .picture = "student_new_class_icon.png",
                                      .anchor = anchor::middleRight,
                                      .position = size().at(anchor::middleRight)});
    // The member is read at the time of the tap, so the button follows each new fill.
    book->onTap([this] { member::openBooking(student_); });

    const Vec2 besideButton = book->frame().at(anchor::middleLeft);
    // This label and the lesson count share one place beside the button, so `showStatus` shows
    // just one of them.
    status_ = ui::addLabel(this, "", grey, anchor::middleRight, besideButton);
    lessons_ = ui::addStyledText(this, {{"剩余", grey}, {"--", {font::regular, 24, color::green}}, {"课时", grey}},
                                 anchor::middleRight, besideButton);
    addBottomRule();

    spareSex_->setVisible(false);
    secondary_->setVisible(false);
    status_->setVisible(false);
}

void StudentItemNode::setStudentItem(const StudentItem& student, ListKind listKind, Layout layout) {
    student_ = student;
    if (!avatar_) return;
    member::showAvatar(avatar_, student);
    name_->setText(student.student_nickname);
    member::showSex(sex_, student.student_sex);
    account_->setText(student.account);
    if (layout == Layout::status) showStatus(listKind);
    if (layout == Layout::nameLine) showNameLine();
}

void StudentItemNode::showStatus(ListKind listKind) {
    lessons_->setVisible(listKind == ListKind::bought);
    status_->setVisible(listKind != ListKind::bought);
    const std::string& ended = student_.last_finished_product_time;
    switch (listKind) {
        // Element 1 is the number between the two grey words.
        case ListKind::bought: lessons_->setText(1, std::to_string(student_.remaining_course)); break;
        case ListKind::finished: status_->setText("结课时间：" + ended); break;
        case ListKind::unbought:
            // A member with no current package but with `student_products` other than 0 gets the
            // time followed by the trial wording.
            status_->setText(student_.student_products != 0 ? ended + "体验" : "未购买课程");
            break;
    }
    // The icon stands behind the name, so it can be placed only after the name's new text has set
    // its width.
    member::placeAfter(sex_, name_, 5);
}

// Lines the parts up from left to right, each placed from the one before, so the order of the
// `placeAfter` calls must stay. The name moves here, and the icon after it has to follow.
void StudentItemNode::showNameLine() {
    constexpr float gap = 12;
    lessons_->setVisible(false);
    status_->setVisible(false);
    spareSex_->setVisible(true);
    secondary_->setVisible(true);
    member::placeAfter(name_, spareSex_, gap);
    member::placeAfter(sex_, name_, gap);
    member::placeAfter(secondary_, sex_, gap);
}
