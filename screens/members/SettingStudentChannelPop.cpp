/*
 * Fetches the channel list whenever the view is about to appear, and turns a picked position into
 * the id to save and the name to show.
 */
#include "screens/members/SettingStudentChannelPop.h"

#include "app/PickerAnswer.h"
#include "screens/Screen.h"

bool SettingStudentChannelPop::init() {
    if (!initPop(tr(Text::sourceChannel), "channel")) return false;
    observe(notice::updateUserChannel, [this](const Payload& answer) {
        const auto index = pickedIndex(answer, sources_.ids.size());
        // Without a valid position the earlier choice stays.
        if (!index) return;
        sources_.pickedId = sources_.ids[*index];
        showPicked(sources_.names[*index]);
    });
    return true;
}

void SettingStudentChannelPop::viewWillAppear() {
    api().get_source_list(0, 0, onSuccess([this](json::View data) { sources_.read(data); }), this, true);
}
