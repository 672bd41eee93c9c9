/*
 * Lets the user pick a date, a begin and an end for a course, and works on time_ until "save" is
 * tapped. A tap on a row opens a picker, the picker's callback marks the popup as modified and
 * refreshes the rows, and save() stores the result and tells the course editor.
 */
#include "screens/courses/EditCourseTimePop.h"

#include "screens/Screen.h"
#include "screens/courses/PlanParts.h"

bool EditCourseTimePop::init() {
    if (!BaseLayer::init()) return false;
    addTitleBar(tr(Text::courseTime));
    loadPop();
    saveButton_ = addBottomBar("save", "保存");
    saveButton_->setEnabled(false);
    dateRow_ = addRow(0, "date", "上课日期");
    beginRow_ = addRow(1, "begin", "开始时间");
    endRow_ = addRow(2, "end", "结束时间");
    time_.observePickers(*this, [this] {
        modified_ = true;
        saveButton_->setEnabled(true);
        showTime();
    });
    return true;
}

AddTextFormNode* EditCourseTimePop::addRow(int index, const std::string& name, const std::string& caption) {
    AddTextFormNode* row = plan::arrowRow(caption);
    row->setTextFormButton(name, touchHandler());
    // Rows are placed by their centres: with rows 100 high, index 1 lies 150 below getTopY().
    return ui::place(this, row, {width() / 2, getTopY() - (index + 0.5) * row->height()});
}

void EditCourseTimePop::setClassItem(const StudentClassItem& course) {
    time_ = BookedTime::edited(course.course_id);
    showTime();
}

void EditCourseTimePop::showTime() {
    dateRow_->setValue(time_.date, true, false);
    beginRow_->setValue(time_.begin, true, false);
    endRow_->setValue(time_.end, true, false);
}

void EditCourseTimePop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) return closeEditor(modified_);
    if (name == "save") return save();
    time_.showPicker(name);
}

void EditCourseTimePop::save() {
    // Storing comes before the notice, because EditCoursePop rebuilds its time row from the stored
    // time as soon as it hears it.
    time_.storePicked();
    close();
    post(notice::updateCourseTime);
}
