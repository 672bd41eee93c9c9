/*
 * Shows a sheet with two wheels of half hours, for a course's begin and end, above buttons for a
 * one-to-one and a group booking. The wheels report the index they come to rest on; a new begin
 * moves the end wheel along, and an end that is too early is turned back. The indexes are offset
 * by one half hour between the wheels, and all comparisons rely on that. Choosing a kind of
 * booking opens the next screen and removes this layer.
 */
#include "screens/courses/SelectCourseTimeLayer.h"

#include "app/CourseActions.h"
#include "screens/Screen.h"
#include "screens/courses/SelectOneStudentLayer.h"
#include "ui/cells/CalendarParts.h"

namespace {

constexpr float rowHeight = 72;
/// At both ends of a wheel, so that every time can reach the middle.
constexpr int blankRows = 2;
constexpr float wheelHeight = (2 * blankRows + 1) * rowHeight;

// Takes the index of a time and not of an item, so the blank rows on top are added: index 3 is
// item 5. An index past the last time is cut to the last one.
void turnTo(RefreshListView* wheel, int index) {
    wheel->jumpToItem(blankRows + std::min(index, calendar::halfHourCount - 1), anchor::middle, anchor::middle);
}

}  // namespace

bool SelectCourseTimeLayer::init() {
    if (!BaseLayer::init()) return false;
    enableListener(true);
    setColor({44, 51, 69, 100});
    setSize({width(), height() - getDeltaHeight()});
    ui::addButton(this, {.name = "close_select", .size = size(), .position = center()}, touchHandler());
    sheet_ = ui::addButton(
        this,
        {.name = "none", .picture = "class_item_bg.png", .size = Size(width(), 600), .anchor = anchor::bottomLeft});
    ui::addLabel(sheet_, "确认时间", style::bodyStrong, anchor::topLeft, {40, sheet_->height() - 32});
    // The buttons come first, because the height they return is where the wheels begin.
    addWheels(addButtons());
    addFades();
    return true;
}

float SelectCourseTimeLayer::addButtons() {
    constexpr float margin = 26;
    const auto add = [&](const char* name, const char* picture, const char* title, Vec2 side, float x) {
        return ui::addButton(sheet_,
                             {.name = name,
                              .picture = picture,
                              .title = title,
                              .style = style::plainLargeWhite,
                              .anchor = side,
                              .position = {x, margin}},
                             touchHandler());
    };
    const Button* one = add("one", "mini_button.png", "一对一", anchor::bottomRight, width() / 2 - margin);
    add("group", "mini_black_button.png", "小团课", anchor::bottomLeft, width() / 2 + margin);
    // With a button 80 high, the centre is at 66 and the result is 159, which leaves 53 free above
    // the button's top edge.
    return one->frame().center().y + one->height() + 13;
}

void SelectCourseTimeLayer::addWheels(float bottom) {
    // Index 4 means half hour 4 on the left wheel but half hour 5 on the right one, so equal
    // indexes already make a valid course of half an hour.
    addWheel({0, bottom}, 0, "left_value", [this](int index) { movedLeftEventScrollView(index); });
    endWheel_ = addWheel({width() / 2, bottom}, 1, "right_value", [this](int index) { keepEndAfterBegin(index); });
    ui::addLabel(sheet_, "-", style::bigNumber, anchor::middle, {width() / 2, bottom + wheelHeight / 2});
}

RefreshListView* SelectCourseTimeLayer::addWheel(Vec2 position, int firstHalfHour, const std::string& rowName,
                                                 std::function<void(int)> onRest) {
    RefreshListView* wheel = ui::place(sheet_, RefreshListView::create(), position);
    wheel->setSize({width() / 2, wheelHeight});
    wheel->setMagneticType(RefreshListView::MagneticType::CENTER);
    wheel->setMagneticAllowedOutOfBoundary(false);
    // The index runs from -2 to two past the last time and becomes the row's tag, so the tag of
    // the row at the centre can be handed to onRest as it is.
    for (int index = -blankRows; index < calendar::halfHourCount + blankRows; ++index) {
        auto* row = Panel::create({wheel->width(), rowHeight});
        row->setTouchEnabled(true);
        row->setTag(index);
        const bool blank = index < 0 || index >= calendar::halfHourCount;
        ui::addLabel(row, blank ? "" : calendar::halfHourText(firstHalfHour + index), style::displayStrong,
                     anchor::middle, row->center())
            ->setName(rowName);
        wheel->pushBackCustomItem(row);
    }
    // The listener outlives this call, so it holds its own copy of onRest.
    wheel->addEventListener([this, wheel, onRest](RefreshScrollView*, RefreshScrollView::EventType event) {
        // The event comes before the wheel's last move.
        if (event == RefreshScrollView::EventType::AUTOSCROLL_ENDED)
            run(action::call([=] { onRest(wheel->getCenterItemInCurrentView()->tag()); }));
    });
    return wheel;
}

void SelectCourseTimeLayer::addFades() {
    constexpr Color thick{243, 245, 246};
    constexpr Color thin = thick.withAlpha(50);
    const Size fade{width(), blankRows * rowHeight};
    // On a sheet 600 high the fades cover 159 to 303 and 377 to 521, which leaves a clear band of
    // 74 around the row in the middle. The z order of 1 keeps them above the wheels.
    const float middle = sheet_->height() / 2;
    ui::place(sheet_, engine::GradientLayer::create({thick, thin}, fade), {0, middle + rowHeight + 5}, 1);
    ui::place(sheet_, engine::GradientLayer::create({thin, thick}, fade), {0, middle - fade.height + 3}, 1);
}

void SelectCourseTimeLayer::movedLeftEventScrollView(int index) {
    // A mere touch also ends in a rest.
    if (std::exchange(beginIndex_, index) != index) turnTo(endWheel_, index + 1);
}

void SelectCourseTimeLayer::keepEndAfterBegin(int index) {
    // An end equal to beginIndex_ is allowed, being half an hour later. Anything before it is
    // turned back to that shortest course.
    if (index < beginIndex_) turnTo(endWheel_, beginIndex_);
}

void SelectCourseTimeLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == "one") layers().showLayerWithIndex(SelectOneStudentLayer::number, true);
    if (name == "group") openGroupBooking();
    if (name == "one" || name == "group" || name == "close_select")
        layers().removePopWithLayer(this, {}, false, 0, false);
}
