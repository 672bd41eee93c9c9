#pragma once

#include "ui/RowNode.h"

/// The row that leads to a member's body album, with the day of the last upload.
class PhotoItemNode : public RowNode {
public:
    void initContentView() override;
    void setPhotoTime(const std::string& time);
    /// For a button "beike" that a screen adds: opens the form of a new class.
    void touchEvent(Node* sender, TouchPhase phase);

private:
    Label* time_ = nullptr;
};
