#pragma once

#include "model/People.h"
#include "screens/members/BodyPhotoPop.h"

/// Takes one photo for an empty slot of the photo wall, or all three as a step of the enrolment wizard.
class AddUserPhotoPop : public BodyPhotoPop {
public:
    static const LayerPop number;
    static AddUserPhotoPop* create() { return engine::create<AddUserPhotoPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

    /// As a step of the wizard.
    void setStudentInfo(const StudentItem& student);
    /// For the photo wall; only the side with this id shows.
    void setStudentId(int studentId, bool skipVisible, int photoId);

private:
    void addSlots();
    void onCameraAnswered() override { setRightButtonVisible(!hasPhoto()); }
    void onUploaded(json::View reply) override;
    void openTargetStep();

    bool wizard_ = false;
};
