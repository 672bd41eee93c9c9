/*
 * Treats the text on display as the date itself: the picker starts from it and saving sends it.
 */
#include "screens/members/SettingStudentRegistPop.h"

#include "base/regexmatch.h"
#include "screens/Screen.h"

bool SettingStudentRegistPop::init() {
    if (!initPop(tr(Text::registerDate), "regist")) return false;
    observe(notice::updateRegist, [this](const Payload& date) {
        if (date) showPicked(*date);
    });
    return true;
}

void SettingStudentRegistPop::openPicker() {
    logic().showBirthPicker(regexmatch::filterNullCharacter(value()), notice::updateRegist, true);
}

void SettingStudentRegistPop::save() {
    // Passes 0 as the source id, because only the date changes here.
    update(0, value(), notice::updateStudentRegist);
}
