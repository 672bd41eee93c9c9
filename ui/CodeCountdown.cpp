/*
 * Locks a control and rewrites its label once a second until the time is up. The control's own
 * enabled state is the only record of being ready, so disabling it elsewhere also blocks start.
 */
#include "ui/CodeCountdown.h"

#include "app/Text.h"
#include "base/LanguageCfg.h"

namespace {

constexpr char timer[] = "countdown";

}  // namespace

void CodeCountdown::attach(Widget* control, Label* label, Color counting, std::optional<Color> ready) {
    control_ = control;
    label_ = label;
    countingColor_ = counting;
    readyColor_ = ready;
}

void CodeCountdown::start() {
    if (!isReady()) return;
    control_->setEnabled(false);
    label_->setColor(countingColor_);
    elapsed_ = 0;
    showSeconds(maxTime_);
    control_->schedule(timer, 1, [this](float) { updateCountdown(); });
}

void CodeCountdown::updateCountdown() {
    // With 60 seconds, start shows 60, the ticks show 59 down to 1, and the sixtieth finishes
    // instead of showing 0.
    if (++elapsed_ < maxTime_) return showSeconds(maxTime_ - elapsed_);
    finish();
    // Has to follow finish, which sets the fixed requestText.
    label_->setText(tr(Text::requestCode));
}

void CodeCountdown::finish() {
    if (!control_) return;
    halt();
    control_->setEnabled(true);
    label_->setText(requestText);
    if (readyColor_) label_->setColor(*readyColor_);
}

void CodeCountdown::halt() {
    if (control_) control_->unschedule(timer);
}

void CodeCountdown::showSeconds(int seconds) {
    // The text comes from a file, so it must not serve as a printf format.
    label_->setText(LanguageCfg::replace(tr(Text::codeCountdown), "%d", std::to_string(seconds)));
}
