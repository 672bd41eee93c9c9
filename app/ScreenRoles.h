#pragma once

// All that the core knows of particular screens. A screen takes a role by deriving from it.

#include "app/LayerPop.h"
#include "app/model/Modules.h"

class BaseLayer;
struct StudentItem;

/// Gives a new, autoreleased screen, or null when its set-up fails.
using ScreenFactory = BaseLayer* (*)();

/// Null for a number that has no screen. The table lies in screens/.
ScreenFactory findScreenFactory(LayerPop number);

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
    virtual void setType(int type) = 0;
    virtual void setStudentInfo(const StudentItem& student) = 0;

protected:
    ~BookingRole() = default;
};

/// The role of `LayerPop_AddUserTargetStepFirstPop`.
class PackageStepRole {
public:
    virtual void setStudentId(int studentId, bool wizard, bool withNext) = 0;

protected:
    ~PackageStepRole() = default;
};
