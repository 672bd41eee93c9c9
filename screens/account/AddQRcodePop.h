#pragma once

#include "ui/BaseLayer.h"

/// Shows the QR code that opens the current shop's gate. Its picture is a key, so the file goes with the screen.
class AddQRcodePop : public BaseLayer {
public:
    static const LayerPop number;
    static AddQRcodePop* create() { return engine::create<AddQRcodePop>(); }

    bool init() override;
    void onExit() override;
    void viewWillAppear() override { requestAction(); }
    void requestAction() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void showCode(json::View data);
    void deletePicture();

    std::string picturePath_;
};
