#pragma once

#include "ui/RowNode.h"

/// A movement in the movement chooser, with a mark while it is chosen. The tags let the chooser find it again.
class AddCourseSubTitleNode : public RowNode {
public:
    void initContentView() override;

    const std::string& getCourseItem() const { return movement_; }
    void setCourseItem(const std::string& movement);
    bool getCourseTitleState() const { return chosen_; }
    void setCourseTitleState(bool chosen);
    int getCourseTag() const { return courseTag_; }
    void setCourseTag(int tag) { courseTag_ = tag; }
    int getTrainTag() const { return trainTag_; }
    void setTrainTag(int tag) { trainTag_ = tag; }

private:
    std::string movement_;
    int courseTag_ = 0;
    int trainTag_ = 0;
    bool chosen_ = false;
    Label* title_ = nullptr;
    ImageView* marker_ = nullptr;
};
