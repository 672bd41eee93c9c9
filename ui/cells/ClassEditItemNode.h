#pragma once

#include "ui/cells/MovementRowNode.h"

/// A numbered movement that is deleted in two steps: the second tap posts `notice::deleteClassItemWithTag`.
class ClassEditItemNode : public MovementRowNode {
public:
    void initContentView() override;
    void setIndex(int index);

private:
    void addDeleteButtons();
    void setArmed(bool armed);

    Label* index_ = nullptr;
    Button* deleteButton_ = nullptr;
    Button* cancelButton_ = nullptr;
    bool armed_ = false;
};
