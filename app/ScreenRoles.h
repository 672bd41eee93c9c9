#pragma once

// All that the core knows of particular screens. A screen takes a role by deriving from it.

#include <vector>

#include "app/ScreenNumber.h"
#include "model/Modules.h"

struct StudentClassItem;
struct StudentItem;

/// The role of `LayerPop_HomeLayer`.
class HomeRole {
public:
    virtual bool isVisibleWithModuleId(ModuleId id) = 0;

protected:
    ~HomeRole() = default;
};

/// The role of `LayerPop_ClassingPop`.
class LiveClassRole {
public:
    /// Goes on with a class that was running when the process ended.
    virtual void restartClassing() = 0;

protected:
    ~LiveClassRole() = default;
};

/// The role of `LayerPop_GuideAddUserBodyPop`.
class BodyGuideRole {
public:
    virtual void setStudentInfo(int studentId, bool fromHint) = 0;

protected:
    ~BodyGuideRole() = default;
};

/// The role of `LayerPop_SelectProductLayer`.
class BookingRole {
public:
    /// The type that ends in an editor of its own; any other hands the choice to the editor that is open.
    static constexpr int newCourse = 1;

    virtual void setType(int type) = 0;
    virtual void setStudentInfo(const StudentItem& student) = 0;

protected:
    ~BookingRole() = default;
};

/// The role of the editors, the start popups and the report of a course.
class CourseRole {
public:
    virtual void setClassItem(const StudentClassItem& course) = 0;

protected:
    ~CourseRole() = default;
};

/// The role of `LayerPop_ShopGridDateCoursrListLayer`.
class HourListRole {
public:
    /// `tab` is the `CourseStatus` whose list shows first.
    virtual void setCoachId(const std::vector<StudentClassItem>& courses, int tab) = 0;

protected:
    ~HourListRole() = default;
};

/// The role of the pages about one member.
class MemberRole {
public:
    virtual void setStudentItem(const StudentItem& student) = 0;

protected:
    ~MemberRole() = default;
};

/// The role of `LayerPop_AddUserTargetStepFirstPop`.
class PackageStepRole {
public:
    virtual void setStudentId(int studentId, bool wizard, bool withNext) = 0;

protected:
    ~PackageStepRole() = default;
};
