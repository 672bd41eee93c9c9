/*
 * Links the shown channel name with the source list: the picker opens at the name on display,
 * while saving sends the id picked last.
 */
#pragma once

#include "screens/members/MemberSettingPop.h"
#include "screens/members/SourceChannels.h"

/// Changes the channel by which a member came to the shop.
class SettingStudentChannelPop : public MemberSettingPop {
public:
    static const LayerPop number;
    static SettingStudentChannelPop* create() { return engine::create<SettingStudentChannelPop>(); }
    bool init() override;
    void viewWillAppear() override;

    void setStudentChannel(const std::string& channel, int studentId) { setValue(channel, studentId); }

private:
    void openPicker() override { sources_.showPickerAt(value()); }
    // The empty date leaves the registration date out of this change.
    void save() override { update(sources_.pickedId, "", notice::updateStudentChannel); }

    SourceChannels sources_;
};
