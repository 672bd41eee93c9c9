#pragma once

#include "ui/RowNode.h"

class AvatarNode;

/// A member who can be ticked, turned on its side for the live class screen.
class StudentListItemNode : public RowNode {
public:
    void initContentView() override;

    void setTitle(const std::string& text);
    void setAvatar(int studentId, const std::string& avatarUrl, int sex);
    void setSelect(bool selected);
    bool isSelect() const { return selected_; }

private:
    bool selected_ = false;
    ImageView* check_ = nullptr;
    AvatarNode* avatar_ = nullptr;
    Label* title_ = nullptr;
};
