#pragma once

#include "model/People.h"
#include "ui/RowNode.h"

class AvatarNode;

/// A member with the day of the last class and, at the right, the lessons that are left.
class StudentItemNodeNew : public RowNode {
public:
    void initContentView() override;
    void setStudentItem(const StudentItem& student, bool showCount);
    /// For a button "beike" that a screen adds: books a class, or first asks for what the member lacks.
    void touchEvent(Node* sender, TouchPhase phase);

private:
    void placeByWidths();

    AvatarNode* avatar_ = nullptr;
    Label* name_ = nullptr;
    ImageView* sex_ = nullptr;
    Label* classDay_ = nullptr;
    Label* count_ = nullptr;
    Label* caption_ = nullptr;
    StudentItem student_;
};
