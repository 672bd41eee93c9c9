#pragma once

#include "model/People.h"
#include "ui/RowNode.h"

class AvatarNode;

/// A member with phone number, the state of the packages and a button that books a class.
class StudentItemNode : public RowNode {
public:
    /// The list that the row is in, which decides what stands beside the button.
    enum class ListKind { bought = 1, finished = 2, unbought = 3 };
    enum class Layout { status = 1, nameLine = 3 };

    /// A list row with a filled cell, as high as its background.
    static Panel* createRow(const StudentItem& student, ListKind listKind, float width);

    void initContentView() override;
    void setStudentItem(const StudentItem& student, ListKind listKind, Layout layout = Layout::status);

private:
    void showStatus(ListKind listKind);
    void showNameLine();

    AvatarNode* avatar_ = nullptr;
    ImageView* spareSex_ = nullptr;
    Label* name_ = nullptr;
    ImageView* sex_ = nullptr;
    Label* secondary_ = nullptr;
    Label* account_ = nullptr;
    Label* status_ = nullptr;
    StyledText* lessons_ = nullptr;
    StudentItem student_;
};
