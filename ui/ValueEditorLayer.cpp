#include "ui/ValueEditorLayer.h"

#include "ui/LayerMgr.h"

namespace {

constexpr float margin = 26;

}  // namespace

void ValueEditorLayer::addFrame(const std::string& title) {
    addEditorBar(title);
    loadPop();
    rowsBottom_ = getTopY() - margin;
    ui::addRule(this, {width() / 2, rowsBottom_});
}

AutoTextField* ValueEditorLayer::addRow(AutoTextFieldType type, float editWidth) {
    auto* row = addChild(AutoTextField::create(type, editWidth, margin));
    row->setPosition({width() / 2, rowsBottom_ - row->height() / 2});
    rowsBottom_ -= row->height();
    ui::addRule(this, {width() / 2, rowsBottom_});
    return row;
}

void ValueEditorLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "RightButton" && !request_.isPending()) save();
}

ApiCompletionCallback ValueEditorLayer::onSaved(const std::string& notification, const Payload& payload) {
    return request_.track(onSuccess([this, notification, payload] {
        layers().addTips("修改成功");
        engine::post(notification, payload);
        close();
    }));
}
