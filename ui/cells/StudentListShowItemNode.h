#pragma once

#include "model/Products.h"
#include "ui/RowNode.h"

class AvatarNode;

/// A member in the student tab, or the holder of a package in the booking pickers, with the lessons that are left.
class StudentListShowItemNode : public RowNode {
public:
    void initContentView() override;

    void setStudentItem(const StudentItem& student, bool showCount);
    /// `showArrow` shows the choice mark, and counts in choice mode only.
    void setClassItem(const ProductItem& package, bool showArrow);
    /// In choice mode a mark, hidden at first, takes the arrow's place.
    void setListItemState(bool expanded);
    void setIconVisible(bool visible);

private:
    void showLessons(int lessons, bool runningOut);
    void placeSecondLine();

    bool expanded_ = false;
    AvatarNode* avatar_ = nullptr;
    ImageView* arrow_ = nullptr;
    Label* day_ = nullptr;
    Label* class_ = nullptr;
    StyledText* count_ = nullptr;
};
