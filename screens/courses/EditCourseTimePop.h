#pragma once

#include "screens/courses/BookedTime.h"
#include "ui/BaseLayer.h"

class AddTextFormNode;

/// Changes the date and times of the course that is open in the course editor. Nothing changes before "保存".
class EditCourseTimePop : public BaseLayer {
public:
    static const LayerPop number;
    static EditCourseTimePop* create() { return engine::create<EditCourseTimePop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    void setClassItem(const StudentClassItem& course);

private:
    AddTextFormNode* addRow(int index, const std::string& name, const std::string& caption);
    void showTime();
    void save();

    BookedTime time_;
    AddTextFormNode* dateRow_ = nullptr;
    AddTextFormNode* beginRow_ = nullptr;
    AddTextFormNode* endRow_ = nullptr;
    Button* saveButton_ = nullptr;
    bool modified_ = false;
};
