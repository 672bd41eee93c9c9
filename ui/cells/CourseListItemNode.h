#pragma once

#include "model/Courses.h"
#include "ui/RowNode.h"

class AvatarNode;

/// One class in a list: its students on the first line, and on the second what the list's filler chooses. A cell keeps
/// to one filler.
class CourseListItemNode : public RowNode {
public:
    void initContentView() override;

    /// The course lists and a member's class history.
    void setClassItem(const StudentClassItem& course);
    /// The head of the screen that starts a class.
    void setStartCourseItem(const StudentClassItem& course);
    /// Today's classes on the home screen.
    void setMainLayerItem(const StudentClassItem& course);
    /// The month's statistics; an order comes from `readOrderAsClass`.
    void setMonthSaleItem(const StudentClassItem& order);
    void setMonthLectureItem(const StudentClassItem& course);

    /// Makes the whole row a button.
    void setCourseListButton(const std::string& name, TouchCallback callback);

private:
    void showStudents(const std::vector<StudentItem>& students);
    void showSecondLine(const std::string& title, const std::string& date = {}, const std::string& time = {},
                        float dateGap = 20);
    void showState(const std::string& text, Color color);
    void showConfirmations(const std::vector<StudentItem>& students);
    void showTimeLeft(const std::string& begin);
    void showAmount(double amount, Color color);

    AvatarNode* avatar_ = nullptr;
    ImageView* arrow_ = nullptr;
    Label* title_ = nullptr;
    Label* date_ = nullptr;
    Label* time_ = nullptr;
    Label* state_ = nullptr;
    Label* edit_ = nullptr;
    StyledText* value_ = nullptr;
    Button* button_ = nullptr;
};
