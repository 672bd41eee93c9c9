/*
 * Keeps working copies of sex, birthday and registration date beside the Enrolee. fill() loads
 * them from the record and locks what is already known, picker answers change them, and save()
 * checks and sends them. The source list and the profile may arrive in either order, because both
 * replies lead to showRecordedChannel(). The screen sets the fields after construction, so the
 * methods allow for null ones.
 */
#include "screens/members/ProfileForm.h"

#include "app/PickerAnswer.h"
#include "base/regexmatch.h"
#include "screens/Screen.h"
#include "screens/members/AddUserPop.h"
#include "ui/BaseLayer.h"
#include "ui/FormField.h"

namespace {

constexpr char usualBirthday[] = "1985-01-01";

void show(FormField* field, const std::string& value, const char* placeholder) {
    // An empty value shows the placeholder, and the last argument tells the field that it is one.
    if (field) field->setValue(value.empty() ? placeholder : value, true, value.empty());
}

/// 0 for none; any number but that of a man is a woman's.
int normalSex(int sex) {
    return sex == Sex_unknown || sex == Sex_male ? sex : Sex_female;
}

}  // namespace

ProfileForm::ProfileForm(BaseLayer& screen, Enrolee& person, std::function<void()> onPicked)
    : screen_(screen), person_(person) {
    observePickers(onPicked);
}

// What the server knows

void ProfileForm::fill() {
    if (!fields.name) return;
    sex_ = normalSex(person_.sex());
    birthday_ = person_.birthday();
    registerDate_ = person_.student.register_time;
    // The order is name, gender, birthday. A record with a nickname and a birthday but no sex
    // gives {true, false, true}, so only the gender can still be picked.
    locks_ = {!person_.nickname().empty(), sex_ != Sex_unknown, !birthday_.empty()};
    fields.name->setEditTextValue(person_.nickname());
    fields.name->setEditEnabled(!locks_.name);
    showValues();
    showRecordedChannel();
}

void ProfileForm::unlock() {
    // Only the locks are lifted; the values held so far stay.
    locks_ = {false, false, false};
    if (fields.name) fields.name->setEditEnabled(true);
}

void ProfileForm::showValues() const {
    show(fields.gender, sex_ == Sex_unknown ? "" : tr(sex_ == Sex_male ? Text::male : Text::female), genderPlaceholder);
    show(fields.birthday, birthday_, birthdayPlaceholder);
    show(fields.registerDate, registerDate_, registerPlaceholder);
}

void ProfileForm::showRecordedChannel() {
    if (!fields.channel || !person_.isMember()) return;
    // This is a reference, so the default of the first channel is written into the record itself.
    // pickChannel() reads the same record and therefore opens at that channel.
    std::string& source = person_.student.source;
    if (source.empty() && !sources_.names.empty()) source = sources_.names.front();
    showChannel(sources_.positionOf(source));
}

void ProfileForm::showChannel(int position) {
    // With three channels, positions 0 to 2 are listed. positionOf() gives 3 for an unknown name,
    // which shows the placeholder and sets the picked id to 0. Callers make sure that the channel
    // field exists.
    const bool listed = position < std::ssize(sources_.ids);
    sources_.pickedId = listed ? sources_.ids[position] : 0;
    fields.channel->setValue(listed ? sources_.names[position] : channelPlaceholder, true, !listed);
}

void ProfileForm::requestSources(std::function<void()> then) {
    const auto onReply = screen_.onReply([this, then](const Reply& reply) {
        if (reply.ok()) sources_.read(reply.data);
        // Runs after a refusal too, then with the list as it was before.
        showRecordedChannel();
        then();
    });
    api().get_source_list(0, 0, onReply, &screen_, true);
}

void ProfileForm::requestProfile(std::function<void()> then) {
    const auto onReply = screen_.onReply([this, then](const Reply& reply) {
        if (reply.ok()) person_.read(reply.data);
        // After a refusal nothing is known about the person, so the values are opened for entry
        // instead of being filled in.
        reply.ok() ? fill() : unlock();
        then();
    });
    if (person_.isMember()) {
        api().get_student_info(person_.student.student_id, "", 0, 0, 0, 0, 0, 0, onReply, &screen_, true);
    } else {
        api().get_staff_info(person_.staff.coach_id, "", 0, 0, 0, onReply, &screen_, true);
    }
}

// Pickers

void ProfileForm::pickGender() const {
    // The picker opens at 1 for a woman and at 0 otherwise, also while no sex is known.
    if (!locks_.gender) logic().showGenderPicker(sex_ == Sex_female ? 1 : 0);
}

void ProfileForm::pickBirthday() const {
    if (locks_.birthday) return;
    // The usual birthday is only where the picker starts; birthday_ stays empty until an answer
    // arrives.
    logic().showBirthPicker(birthday_.empty() ? usualBirthday : birthday_, notice::updateBirth, true);
}

void ProfileForm::pickRegisterDate() const {
    logic().showBirthPicker(registerDate_, notice::updateRegist, true);
}

void ProfileForm::observePickers(const std::function<void()>& onPicked) {
    // The field is passed as a pointer to a member of Fields and looked up when an answer arrives.
    // At construction the fields are still null, so a plain pointer would stay null.
    const auto observe = [&](const char* name, FormField* Fields::*field, auto take) {
        screen_.observe(name, [this, field, take, onPicked](const Payload& answer) {
            if (!answer || !(fields.*field)) return;
            take(*answer);
            showValues();
            onPicked();
        });
    };
    observe(notice::updateGender, &Fields::gender,
            [this](const std::string& sex) { sex_ = zr::leadingInteger(sex) == Sex_male ? Sex_male : Sex_female; });
    observe(notice::updateBirth, &Fields::birthday, [this](const std::string& date) { birthday_ = date; });
    observe(notice::updateRegist, &Fields::registerDate, [this](const std::string& date) { registerDate_ = date; });
    observe(notice::updateUserChannel, &Fields::channel, [this](const std::string& answer) {
        // An answer that gives no valid position leaves the channel as it was.
        if (const auto index = pickedIndex(answer, sources_.ids.size())) showChannel(*index);
    });
}

// Saving

bool ProfileForm::check(const std::string& nickname) const {
    // All warnings are cleared up front, since the checks below stop at the first failure and
    // would not reach the later fields.
    for (FormField* field : {fields.name, fields.gender, fields.birthday, fields.channel, fields.registerDate}) {
        if (field) field->setWarningText("");
    }
    const auto require = [](bool given, FormField* field, const std::string& warning) {
        if (!given) field->setWarningText(warning);
        return given;
    };
    // This can be true only when there is a channel field, so require() never writes a warning to
    // a null one. Staff need no channel.
    const bool lacksChannel =
        person_.isMember() && fields.channel && regexmatch::filterNullCharacter(fields.channel->getTextValue()).empty();
    // The && chain stops at the first failure, so at most one field shows a warning.
    return require(regexmatch::checkNickname(nickname), fields.name, tr(Text::invalidName)) &&
           require(sex_ != Sex_unknown, fields.gender, genderPlaceholder) &&
           require(!birthday_.empty(), fields.birthday, birthdayPlaceholder) &&
           require(!lacksChannel, fields.channel, channelPlaceholder);
}

void ProfileForm::save(const std::string& nickname, std::function<void()> onSaved) {
    // A second tap while a save is still running is ignored.
    if (!fields.name || saving_.isPending() || !check(nickname)) return;
    if (!person_.isMember()) {
        // The nickname is copied into the staff record only once the server has accepted it.
        const auto onDone = saving_.track(screen_.onSuccess([this, nickname, onSaved] {
            person_.staff.nickname = nickname;
            onSaved();
        }));
        return api().update_staff(person_.staff.coach_id, nickname, sex_, birthday_, onDone, &screen_, true);
    }

    const auto onDone = saving_.track(screen_.onSuccess([this, nickname, onSaved] {
        // A default Locks has all three flags true, so a saved member's name, gender and birthday
        // count as locked.
        locks_ = {};
        logic().setAddNickname(nickname);
        logic().updateAddStudentInfo();
        onSaved();
        post(notice::refreshCoursesList);
    }));
    // With a complete profile, name and birthday go out as "" and sex as Sex_unknown; channel and
    // registration date are sent in both cases.
    const bool whole = !profileComplete;
    api().update_student(person_.student.student_id, whole ? nickname : "", whole ? sex_ : Sex_unknown,
                         whole ? birthday_ : "", sources_.pickedId, registerDate_, onDone, &screen_, true);
}

void ProfileForm::finishStaff(const char* announcement) const {
    layers().removePopWithLayer(layers().getLayerWithIndex(AddUserPop::number), {}, false, 0, false);
    post(announcement);
    // Closing comes last, because this form is a member of the screen and nothing here may use it
    // afterwards.
    screen_.close();
}
