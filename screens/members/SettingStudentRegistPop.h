#pragma once

#include "screens/members/MemberSettingPop.h"

/// Changes the date on which a member was registered.
class SettingStudentRegistPop : public MemberSettingPop {
public:
    static const LayerPop number;
    static SettingStudentRegistPop* create() { return engine::create<SettingStudentRegistPop>(); }
    bool init() override;

    void setStudentRegist(const std::string& date, int studentId) { setValue(date, studentId); }

private:
    void openPicker() override;
    void save() override;
};
