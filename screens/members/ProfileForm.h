#pragma once

#include <functional>
#include <optional>

#include "screens/members/Enrolee.h"
#include "screens/members/SourceChannels.h"
#include "ui/PendingRequest.h"

class BaseLayer;
class FormField;

/// The second half of an enrolment: completes and saves the person's profile. What the server knows already is locked.
/// It is a member of the screen, which lays the fields out.
class ProfileForm {
public:
    static constexpr char namePlaceholder[] = "请输入姓名";
    static constexpr char genderPlaceholder[] = "请选择性别";
    static constexpr char birthdayPlaceholder[] = "请选择出生日期";
    static constexpr char channelPlaceholder[] = "请选择获客渠道";
    static constexpr char registerPlaceholder[] = "请选择注册日期";

    /// All null while the screen has no profile; the last two may be for staff.
    struct Fields {
        FormField* name = nullptr;
        FormField* gender = nullptr;
        FormField* birthday = nullptr;
        FormField* channel = nullptr;
        FormField* registerDate = nullptr;
    };
    struct Locks {
        bool name = true;
        bool gender = true;
        bool birthday = true;

        bool all() const { return name && gender && birthday; }
    };

    /// `onPicked` follows every answer of a picker.
    ProfileForm(BaseLayer& screen, Enrolee& person, std::function<void()> onPicked);

    /// Shows the person's record.
    void fill();
    /// For a person about whom the server would not tell.
    void unlock();
    const Locks& locks() const { return locks_; }
    bool hasGenderAndBirthday() const { return sex_ != Sex_unknown && !birthday_.empty(); }

    /// The functions also follow a refusal.
    void requestSources(std::function<void()> then = [] {});
    void requestProfile(std::function<void()> then = [] {});

    void pickGender() const;
    void pickBirthday() const;
    void pickChannel() const { sources_.showPickerAt(person_.student.source); }
    void pickRegisterDate() const;

    /// Checks the fields and sends them.
    void save(const std::string& nickname, std::function<void()> onSaved);
    /// Closes the screen and the phone step under it, and posts the notification.
    void finishStaff(const char* announcement) const;

    Fields fields;
    /// Whether a member's save leaves out name, gender and birthday.
    bool profileComplete = false;

private:
    void observePickers(const std::function<void()>& onPicked);
    void showValues() const;
    void showRecordedChannel();
    void showChannel(int position);
    bool check(const std::string& nickname) const;

    BaseLayer& screen_;
    Enrolee& person_;
    Locks locks_;
    int sex_ = Sex_unknown;
    std::string birthday_;
    std::string registerDate_;
    SourceChannels sources_;
    PendingRequest saving_;
};
