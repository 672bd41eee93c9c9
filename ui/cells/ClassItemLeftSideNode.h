#pragma once

#include "ui/cells/ClassCardNode.h"

/// The card of a class with the badge "备". Of a finished class it tells how many students have confirmed it.
class ClassItemLeftSideNode : public ClassCardNode {
public:
    void initContentView() override;
    /// An arrow takes the badge's place.
    void setRightIconVisible();

private:
    std::string coachText() const override;

    ImageView* badge_ = nullptr;
    ImageView* separator_ = nullptr;
};
