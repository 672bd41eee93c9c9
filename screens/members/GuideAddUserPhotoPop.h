#pragma once

#include "model/People.h"
#include "screens/members/BodyPhotoPop.h"

/// Takes a member's three body photos, for the guided entry of body data or for the photo wall.
class GuideAddUserPhotoPop : public BodyPhotoPop {
public:
    static const LayerPop number;
    static GuideAddUserPhotoPop* create() { return engine::create<GuideAddUserPhotoPop>(); }

    bool init() override;

    void setStudentInfo(const StudentItem& student) { setStudentId(student.student_id, true); }
    /// Outside the guide the uploaded photos go onto the photo wall.
    void setStudentId(int studentId, bool guideMode);

private:
    Panel* addPage();
    /// Returns the y of the line under it.
    float addCaptionedSlot(Node* page, std::size_t side, float top);
    void onUploaded(json::View reply) override;

    bool guideMode_ = true;
};
