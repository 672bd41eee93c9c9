#pragma once

#include "ui/AutoTextField.h"
#include "ui/BaseLayer.h"
#include "ui/PendingRequest.h"

/// The frame of the editors of one value: "取消" and "完成" above a few rows between hairlines.
class ValueEditorLayer : public BaseLayer {
public:
    void touchEvent(Node* sender, TouchPhase phase) override;

protected:
    void addFrame(const std::string& title);
    /// Below the rows added before.
    AutoTextField* addRow(AutoTextFieldType type, float editWidth);

    virtual void save() = 0;
    /// The callback of the request that saves: says so, posts the notification and closes the editor.
    ApiCompletionCallback onSaved(const std::string& notification, const Payload& payload = {});

private:
    float rowsBottom_ = 0;
    PendingRequest request_;
};
