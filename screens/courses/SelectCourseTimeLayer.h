#pragma once

#include "ui/BaseLayer.h"

/// A sheet with wheels for a course's begin and end, and the two ways to go on with a booking. The times are not handed
/// on.
class SelectCourseTimeLayer : public BaseLayer {
public:
    static const LayerPop number;
    static SelectCourseTimeLayer* create() { return engine::create<SelectCourseTimeLayer>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    /// Returns the height from which the sheet is free.
    float addButtons();
    void addWheels(float bottom);
    void addFades();
    RefreshListView* addWheel(Vec2 position, int firstHalfHour, const std::string& rowName,
                              std::function<void(int index)> onRest);
    /// An end and a begin of the same index are half an hour apart.
    void movedLeftEventScrollView(int index);
    void keepEndAfterBegin(int index);

    Button* sheet_ = nullptr;
    RefreshListView* endWheel_ = nullptr;
    int beginIndex_ = 0;
};
