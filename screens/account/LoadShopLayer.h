#pragma once

#include "ui/BaseLayer.h"

/// Between sign-in and home: loads the user's shops and chooses the current one, or offers to try again.
class LoadShopLayer : public BaseLayer {
public:
    static const LayerPop number;
    static LoadShopLayer* create() { return engine::create<LoadShopLayer>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void addProgressBar();
    Button* addButton(const std::string& name, const std::string& picture, const std::string& title, float y);
    void loadShop();
    void updateProgress();
    void parseShopList(const Reply& reply);
    void setFailed(bool failed);

    ImageView* progressBar_ = nullptr;
    ImageView* ball_ = nullptr;
    Button* reloadButton_ = nullptr;
    Button* logoutButton_ = nullptr;
};
