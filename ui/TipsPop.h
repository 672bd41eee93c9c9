#pragma once

#include <string>

#include "ui/Look.h"

/// The special tag by which a requester says that it is a node with a loading box.
enum LoadingBoxOwner : int { LoadingBoxOwner_screen = 1, LoadingBoxOwner_calendar = 2 };

/// A box in the middle of the screen, in one of two roles: a toast that removes itself, or the loading box that a
/// screen keeps for its requests. While it is active it swallows every touch, even before it can be seen.
class TipsPop : public Node {
public:
    /// Of a toast on the scene and of a loading box in its owner.
    static constexpr int overlayZ = 10003;
    /// By this the screen manager finds the box among its owner's children.
    static constexpr int loadingBoxTag = 10003;

    static TipsPop* create() { return engine::create<TipsPop>(); }
    bool init() override;
    void onExit() override;

    void showTipsInfo(const std::string& text, bool fade, bool stayUntilTouched);
    void showTipsInfo(const std::string& text, bool fade);
    void showTipsInfo(const std::string& text, float fadeIn, float display, float fadeOut);
    void destoryTips() { removeFromParent(); }
    /// The next touch closes the box.
    void delayDestoryTips() { closeOnTouch_ = true; }

    /// Appears after a second, so that a quick reply shows nothing, and goes after the time-out or, with `autoHide`,
    /// as soon as a toast would. A `delay` other than -1 replaces that second when neither flag is set.
    void showLoading(const std::string& text, bool fade, bool autoHide, float delay);
    void hideLoading(bool animated);
    bool isLoading() const { return loading_; }
    void setTimeout(float seconds) { timeout_ = seconds; }
    void popVisible(bool visible);

private:
    void showToast(const std::string& text, std::vector<engine::Action> steps);
    void stopSpinner();
    void takeTouches();
    void onTouch();

    ImageView* box_ = nullptr;
    ImageView* spinner_ = nullptr;
    Label* text_ = nullptr;
    bool closeOnTouch_ = false;
    bool loading_ = false;

    // In seconds.
    float fadeInTime_ = 0;
    float fadeOutTime_ = 0;
    float showDelay_ = 1;
    float displayTime_ = 1.25f;
    float timeout_ = 5;
};
