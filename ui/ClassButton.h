#pragma once

#include <string>
#include <vector>

#include "ui/Look.h"

class AvatarNode;
struct StudentItem;

/// The button that floats over the home screen while a class is minimised: who trains, for how long, at what rate.
class ClassButton : public Button {
public:
    static constexpr char buttonName[] = "start";

    static ClassButton* create() { return engine::create<ClassButton>(); }
    bool init() override;

    void showClass(const std::vector<StudentItem>& students, const std::string& title);
    void showTime(int seconds);
    void showHeartRate(const std::string& bpm) { heartRate_->setText(bpm); }

private:
    AvatarNode* avatars_ = nullptr;
    Label* classTitle_ = nullptr;
    Label* time_ = nullptr;
    Label* heartRate_ = nullptr;
};
