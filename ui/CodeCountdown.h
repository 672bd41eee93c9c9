#pragma once

#include <optional>

#include "ui/Look.h"

/// Keeps the control that asks for a verification code disabled for a minute, and counts the seconds down on its label.
/// It is a member of the widget that holds the control, and does nothing until it is attached.
class CodeCountdown {
public:
    static constexpr char requestText[] = "获取验证码";

    /// Without a `ready` colour the label keeps the one it counted in.
    void attach(Widget* control, Label* label, Color counting, std::optional<Color> ready = {});
    void setMaxTime(int seconds) { maxTime_ = seconds; }
    bool isReady() const { return control_ && control_->isEnabled(); }

    /// Only when it is ready.
    void start();
    /// Makes it ready at once.
    void finish();
    /// Stops counting and leaves the control as it is.
    void halt();

private:
    void updateCountdown();
    void showSeconds(int seconds);

    Widget* control_ = nullptr;
    Label* label_ = nullptr;
    Color countingColor_;
    std::optional<Color> readyColor_;
    int maxTime_ = 60;
    int elapsed_ = 0;
};
