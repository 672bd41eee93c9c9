#pragma once

#include "app/ScreenRoles.h"
#include "model/People.h"
#include "ui/BaseLayer.h"

class AddTextFormNode;
class AvatarNode;

/// The base of the pages about one member: a scrolling column under the member's avatar, name and sex. It loads when
/// it is given the member, and again whenever body data, a target or a package was saved.
class MemberPage : public BaseLayer, public MemberRole {
public:
    void setStudentItem(const StudentItem& student) override;
    void setStudentId(int id) { setStudentItem({.student_id = id}); }
    void touchEvent(Node* sender, TouchPhase phase) override;

protected:
    bool initPage(const std::string& title);
    virtual void updateInfo() = 0;
    const StudentItem& student() const { return studentItem_; }
    int studentId() const { return studentItem_.student_id; }
    RefreshListView& column() const { return *getListViewRefreshDirection(0).view; }

    // Each of these appends to the column.

    Panel* addBlock(float blockHeight);
    void addSeparator();
    /// A caption with an arrow, and room for a value.
    AddTextFormNode* addLinkRow(const std::string& caption, const std::string& buttonName);
    /// A block with the avatar at full size in its middle.
    Panel* addPortrait();

    /// The big button with the green icon.
    void addBigButton(Node* parent, float bottom, const std::string& text, const std::string& name);
    /// Takes the label as that of the member's name, and puts the sex icon behind it.
    void setNameLabel(Label* name, float iconGap);
    void showIdentity(json::View info);

    static constexpr float bigButtonHeight = 152;
    AvatarNode* avatar_ = nullptr;

private:
    StudentItem studentItem_;
    Label* name_ = nullptr;
    ImageView* sex_ = nullptr;
    float sexGap_ = 0;
};
