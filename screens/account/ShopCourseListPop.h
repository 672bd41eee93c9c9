#pragma once

#include "ui/BaseLayer.h"

/// The shop's timetable: a fixed page of empty hours for two days.
class ShopCourseListPop : public BaseLayer {
public:
    static const LayerPop number;
    static ShopCourseListPop* create() { return engine::create<ShopCourseListPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    Widget* makeTitleRow() const;
    Widget* makeTimetable() const;
};
