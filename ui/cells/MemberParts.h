#pragma once

#include <string>

#include "model/Products.h"
#include "ui/AvatarNode.h"

/// What the cells and pages about a member have in common.
namespace member {

/// At the left end of a row, this far from its edge.
AvatarNode* addAvatar(Node* row, float margin, AvatarNode::Style style = AvatarNode::Style::none);
/// Of a `StudentItem`, or of the holder of a `ProductItem`. An avatar with a name label also shows the name.
template <class Item>
void showAvatar(AvatarNode* avatar, const Item& item) {
    avatar->setAvatar(item.student_id, item.student_avatar, item.student_sex, AvatarKind_student);
    avatar->setNickname(item.student_nickname);
}

/// The icon that follows a name at this distance.
ImageView* addSexIcon(Label* name, float gap);
void placeAfter(Node* node, const Node* before, float gap);
/// Hidden when the sex is not known.
void showSex(ImageView* icon, int sex);

/// "李娜、张伟"; cut off with "..." after `longest` characters.
std::string joinedNames(const std::vector<StudentItem>& students, int longest);
/// "3天前", "今天", "2天后", or "暂未" for no time.
std::string dayOfLastClass(const StudentItem& student);
/// A package that runs until a date never runs out of lessons, so it shows their total.
int lessonsOf(const ProductItem& package);

/// How many students of a finished class have confirmed it.
class Confirmations {
public:
    explicit Confirmations(const std::vector<StudentItem>& students);

    bool none() const { return confirmed_ == 0; }
    bool all() const { return !none() && confirmed_ == total_; }
    bool some() const { return !none() && !all(); }
    /// "未确认", "已确认" or "2/3人确认".
    std::string text() const;

private:
    std::ptrdiff_t confirmed_;
    std::ptrdiff_t total_;
};

/// Opens the choice of the package with which the member is booked.
void openBooking(const StudentItem& student);
/// Opens the wizard's step that sells packages.
void openPackageStep(int studentId);

}  // namespace member
