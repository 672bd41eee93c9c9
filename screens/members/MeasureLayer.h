#pragma once

#include <array>
#include <map>

#include "model/People.h"
#include "screens/members/FormLayer.h"
#include "screens/members/MeasureField.h"

/// The base of the forms on which measures of a member's body are picked.
class MeasureLayer : public FormLayer {
protected:
    /// One of the five girths, in the order in which forms list them.
    struct Girth {
        const char* caption;
        const char* placeholder;
        const char* buttonName;
        const char* answerName;
        std::string StudentItem::*text;
    };
    static const std::array<Girth, 5> girths;

    /// Has a tap on the field's button of that name open the picker.
    MeasureField* addMeasure(FormField* field, const std::string& buttonName, const Measure& measure,
                             const char* answerName, const std::string& placeholder);
    /// Appends a row to the list.
    MeasureField* addMeasureRow(int tag, const std::string& caption, const Measure& measure, const char* answerName,
                                const std::string& placeholder, const char* icon = nullptr);
    /// Follows a picker's answer, which counts as a change.
    virtual void onPicked(MeasureField&) {}
    void onTap(const std::string& name) override;
    void onRowSelected(int tag) override { MeasureLayer::onTap(std::to_string(tag)); }

    /// Clears all warnings; then the first of these that has no value gets its own.
    bool require(std::initializer_list<std::pair<MeasureField*, const char*>> needed);
    /// Puts the latest measurement into `studentItem_`; the function also runs when there is none.
    void requestLatestBody(std::function<void()> then);
    /// Sends the measurement in `studentItem_`.
    void recordBody(std::function<void()> onRecorded);
    /// Has the screens that show body data reload, and closes.
    void finishUpdate();

    StudentItem studentItem_;
    PendingRequest saving_;

private:
    std::map<std::string, MeasureField> measures_;  ///< By the name of its button, or the tag of its row.
};
