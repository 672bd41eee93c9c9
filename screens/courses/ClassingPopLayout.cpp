// The part of ClassingPop that builds what the coach sees. Places inside `base_` are those of the sideways view.

#include "screens/Screen.h"
#include "screens/courses/ClassingPop.h"
#include "ui/cells/MemberParts.h"

namespace {

// The round buttons in the corners of `base_` have their centres this far from its borders, so a
// picture wider than 160 would be cut off.
constexpr float edge = 80;
constexpr float bottomRowY = 110;
constexpr Vec2 captionGap{5, 10};

TextStyle regular(float size, Color color = color::white) {
    return {font::regular, size, color};
}

TextStyle semibold(float size, Color color = color::white) {
    return {font::semibold, size, color};
}

}  // namespace

// The caption gets no position of its own when it is added; the closing `show` with the figure's
// present text sets it. A `Reading` holds plain pointers to nodes that belong to `parent`, so
// copies of it move the same two labels.
ClassingPop::Reading ClassingPop::Reading::add(Node* parent, Label* figure, Vec2 position, Label* caption, Vec2 gap) {
    const Reading reading{ui::place(parent, figure, position), parent->addChild(caption), gap};
    reading.show(figure->text());
    return reading;
}

void ClassingPop::Reading::show(const std::string& text) const {
    // The text goes first, because the figure's frame changes with it and the caption would
    // otherwise be placed by the old width. A figure anchored at its left pushes the caption along
    // as it grows, while one anchored at its right grows away from the caption, which then stays
    // put.
    figure->setText(text);
    caption->setPosition(figure->frame().at(anchor::bottomRight) + gap);
}

Button* ClassingPop::addIconButton(Node* parent, const std::string& name, const std::string& picture, Vec2 position,
                                   int z) {
    return ui::addButton(parent, {.name = name, .picture = picture, .position = position, .z = z}, touchHandler());
}

// It is shared by the bottom row and the footer of the plan panel, so a change of style or wording
// here shows in both.
ClassingPop::Reading ClassingPop::addPhaseTime(Node* parent, Vec2 position) {
    return Reading::add(parent, ui::label("0s", semibold(60, color::secondary), anchor::middleLeft), position,
                        ui::label("动作进行中…", semibold(28, color::secondary), anchor::bottomLeft), captionGap);
}

void ClassingPop::addBase() {
    // Height and width change places because the image is then turned by 90 degrees: on a 750 by
    // 1334 screen it is made 1334 by 750 and fills the screen once turned. Children are laid out
    // before the turn, so their x runs along the long side.
    base_ = ui::addStretchedImage(this, "classing.png", {height(), width()}, anchor::middle, center());
    base_->setRotation(90);
    addTopRow();
    addChart();
    addOverlay();
    addBottomRow();
}

void ClassingPop::addTopRow() {
    const float y = base_->height() - edge;
    deviceButton_ = addIconButton(base_, "connect", "disconnect_status.png", {edge, y});
    deviceButton_->setVisible(logic().getneed_device() != NeedDevice_none);
    elapsed_ = ui::addLabel(base_, "00:00:00", semibold(60), anchor::middleRight, {base_->width() / 2, y});
    // Anchored left at the very point where `elapsed_` is anchored right, so the two texts meet in
    // the middle and either may change its length without moving the other. The hour shown here
    // stands until the course's booked times arrive.
    duration_ = ui::addLabel(base_, "/01:00:00", semibold(60), anchor::middleLeft, elapsed_->position());
    addIconButton(base_, "close", "pause_icon.png", {base_->width() - edge, y});
}

void ClassingPop::addChart() {
    // The band is made before the chart because its width decides the chart's; only then can it be
    // placed inside.
    auto* band = ImageView::create("good_rate.png");
    auto* chart = ui::addStretchedImage(base_, "rate_bg.png", {band->width(), 0}, anchor::middleLeft,
                                        {120, base_->height() / 2 - 20});
    ui::place(chart, band, chart->center(), -2);
    chart->setName("chart");
    // At -1 the curve lies over the band, which is at -2, and so stays visible across it.
    curve_ = chart->addChild(Canvas::create(), -1);
    logic().setdraw_max_height(static_cast<int>(chart->height()));

    const TextStyle zone = regular(24, color::text);
    // These captions end 10 to the left of the chart. The first stands on the band's top edge, the
    // second is level with its middle and the third hangs from its bottom edge, so they follow the
    // band if its picture changes.
    ui::addLabel(chart, "极限", zone, anchor::bottomRight, {-10, band->frame().top()});
    ui::addLabel(chart, "高效", zone, anchor::middleRight, {-10, band->y()});
    ui::addLabel(chart, "静休", zone, anchor::topRight, {-10, band->frame().y});
    addReadings(*chart);
}

void ClassingPop::addReadings(const Node& chart) {
    const auto addAfter = [this](const Node* icon, const std::string& unit) {
        auto* figure = ui::label("0", semibold(48, color::green), anchor::bottomLeft);
        // The figure is anchored at its bottom, so half its height is taken off to centre it on
        // the icon: with the icon's centre at 100 and a figure 60 high, it starts at 70.
        return Reading::add(base_, figure,
                            {icon->frame().right() + 10, icon->frame().center().y - figure->height() / 2},
                            ui::label(unit, regular(28, color::secondary), anchor::bottomLeft), {5, 3});
    };
    // The chart is anchored at its middle left, so `chart.y()` is its half height. One icon starts
    // 15 above that line and the other ends 15 below it, which leaves 30 between them.
    const Vec2 start(chart.frame().right() + 20, chart.y());
    heartRate_ = addAfter(ui::addImage(base_, "rateicon.png", anchor::bottomLeft, start + Vec2(0, 15)), "bmp");
    calories_ = addAfter(ui::addImage(base_, "calicon.png", anchor::topLeft, start - Vec2(0, 15)), "kcal");
}

void ClassingPop::addBottomRow() {
    phaseTime_ = addPhaseTime(base_, {edge, bottomRowY});
    // The overlay has z 5, so this button and the list button stay above it while the phase time
    // and the top row are covered. Lowering these values would put the buttons under the pause
    // menu and the rest panel.
    phaseButton_ = addIconButton(base_, "start", "action_play_btn.png", {base_->width() / 2, bottomRowY}, 10);
    listButton_ = addIconButton(base_, "list", "list_icon.png", {base_->width() - edge, bottomRowY}, 1000);
}

void ClassingPop::addOverlay() {
    // It must exist before the two panels are built, since they are its children and take their
    // size from it. It is given no touch handler, so a tap beside the panels' buttons starts
    // nothing here.
    overlay_ = ui::addButton(
        base_, {.name = "wait", .picture = "black_bg.png", .size = base_->size(), .position = base_->center(), .z = 5});
    overlay_->setVisible(false);
    addPauseMenu();
    addRestPanel();
}

void ClassingPop::addPauseMenu() {
    pauseMenu_ = ui::addStretchedImage(overlay_, "action_bg.png", overlay_->size(), anchor::middle, overlay_->center());
    addIconButton(pauseMenu_, "pause", "gohome.png", pauseMenu_->size().at({0.5, 0.2}))
        ->setTitle("返回主页(不结课)", regular(32));

    const auto addChoice = [this](const char* name, const char* picture, const char* title, float x) {
        Button* button = addIconButton(pauseMenu_, name, picture, pauseMenu_->center() + Vec2(x, 50));
        button->setTitle(title, regular(28));
        // The offset is counted from the button's middle: for a button 120 high it is -90, which
        // is 30 below the lower edge.
        button->setTitleOffset({0, -button->height() / 2 - 30});
    };
    // `panelTapped` compares these names as text, so "exit" must be spelled the same there to lead
    // to `askToFinish`.
    addChoice("exit", "stop_icon.png", "结束训练", -150);
    addChoice("cancel", "resume_icon.png", "继续训练", 150);
}

void ClassingPop::addRestPanel() {
    restPanel_ =
        ui::addStretchedImage(overlay_, "long_black.png", {overlay_->width(), 0}, anchor::middle, overlay_->center());
    const Size panel = restPanel_->size();
    restTime_ = Reading::add(restPanel_, ui::label("0s", semibold(60), anchor::middleRight), panel.at({0.25, 0.5}),
                             ui::label("当前休息时间", semibold(28), anchor::bottomLeft), {20, 10});
    restHeartRate_ =
        Reading::add(restPanel_, ui::label("0bmp", regular(60), anchor::middleRight), panel.at({0.75, 0.5}),
                     ui::label("实时心率", regular(28), anchor::bottomLeft), {20, 10});
}

void ClassingPop::addCountdown() {
    // It hangs on the screen and not on `base_`, so it needs its own turn, and its z of 100 puts
    // it above the plan and confirmation panels at 11 and 12. It takes its size from `base_`,
    // which must be built first.
    countdownOverlay_ =
        ui::addButton(this, {.picture = "action_bg.png", .size = base_->size(), .position = center(), .z = 100});
    countdownOverlay_->setRotation(90);
    // A class that is already running, as when the screen is built anew, is not counted down
    // again.
    countdownOverlay_->setVisible(logic().getRunningType() == RunningType_none);
    countdownNumber_ = ui::addLabel(countdownOverlay_, std::to_string(counter_), {font::number, 180, color::white},
                                    anchor::middle, countdownOverlay_->center());
    ui::addLabel(countdownOverlay_, "训练马上开始", regular(32), anchor::middleBottom,
                 countdownNumber_->frame().at(anchor::middleTop));
}
