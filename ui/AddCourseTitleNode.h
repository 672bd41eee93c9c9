#pragma once

#include "ui/RowNode.h"

/// A category in the movement chooser, with the number of its movements that are chosen.
class AddCourseTitleNode : public RowNode {
public:
    void initContentView() override;

    const std::string& getCourseItem() const { return category_; }
    void setCourseItem(const std::string& category);
    bool getCourseTitleState() const { return chosen_; }
    void setCourseTitleState(bool chosen);
    int getRedBallState() const { return count_; }
    /// A count below 1 is hidden.
    void setRedBallState(int count);
    int getCourseTag() const { return courseTag_; }
    void setCourseTag(int tag) { courseTag_ = tag; }

private:
    std::string category_;
    int count_ = 0;
    int courseTag_ = 0;
    bool chosen_ = false;
    ImageView* shade_ = nullptr;
    Label* title_ = nullptr;
    Label* counter_ = nullptr;
};
