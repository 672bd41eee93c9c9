#pragma once

#include "ui/BaseLayer.h"

class ClassesDateLayer;
class CourseListLayer;

/// The courses tab, which shows either the calendar or the lists. It also serves as a main layer and, as
/// `LayerPop_ClassesLayerPop`, as a pop.
class ClassesLayer : public BaseLayer {
public:
    static const LayerPop number;
    /// The home screen makes its tab without `ownScreen`.
    static ClassesLayer* create(bool ownScreen = true);

    bool init() override;
    void onEnter() override;
    void viewWillAppear() override { requestAction(); }
    void requestAction() override;
    void refreshData() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    /// The calendar takes the layer's size, which differs as a screen of its own.
    void onSizeChanged() override;

    /// Whether the calendar shows.
    bool toggleLayer() const;
    /// Switches to the other view.
    void setLayerVisible();
    /// For the lists only: the calendar is always the signed-in coach's.
    void setCoachId(int coachId);

private:
    ClassesDateLayer* calendar_ = nullptr;
    CourseListLayer* lists_ = nullptr;
};
