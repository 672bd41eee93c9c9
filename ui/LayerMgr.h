#pragma once

#include <string>
#include <vector>

#include "app/ScreenHost.h"
#include "app/ScreenNumber.h"
#include "base/Singleton.h"
#include "platform/engine/Node.h"
#include "ui/BaseLayer.h"

class ClassButton;
class DialogPop;
struct StudentItem;

/// Gives a new, autoreleased screen, or null when its set-up fails.
using ScreenFactory = BaseLayer* (*)();

/// The factory of a number, or null for a number that has no screen.
using ScreenFinder = ScreenFactory (*)(LayerPop number);

/// Opens and closes every screen: one main layer, a stack of pops that are its children, and the overlays above both.
/// Screens reach it as `layers()`, the core as `screenHost()`. Main thread only; whatever is absent makes an operation
/// do nothing, or give null.
class LayerMgr : public Singleton<LayerMgr>, public ScreenHost {
public:
    /// The table of screens lies above, in screens/; start-up hands it over before `init`.
    void setScreenFinder(ScreenFinder find) { findScreen_ = find; }
    bool init() override;

    // ---- Screens

    /// A number below 100 replaces the main layer, unless it is the current one, and removes pops and dialogs with it.
    /// Any other is pushed as a pop, whose `viewWillAppear` runs once it is in place: the opener sets it up before.
    BaseLayer* showLayerWithIndex(LayerPop number, bool animate) override;
    /// `if (auto* pop = layers().open<ShopDetailPop>()) pop->setShopInfo(shop);`
    template <class Screen>
    Screen* open(bool animate = true) {
        return dynamic_cast<Screen*>(showLayerWithIndex(Screen::number, animate));
    }

    /// Closes a pop, unless it has left the stack already; `callback` runs just before its removal. With `closeBelow`
    /// the `count` pops below it go at once; without, an animated close slides the next one back `count` steps.
    void removePopWithLayer(BaseLayer* pop, engine::Action callback, bool closeBelow, int count, bool animate);
    /// The usual way back.
    void close(BaseLayer* pop) { removePopWithLayer(pop, {}, false, 1, true); }
    /// Closes a pop and that many below it. The one that then shows slides back into place.
    void closeSteps(BaseLayer* pop, int count);

    /// Brings a pop back from giving way, which closing the ones above it with `closeBelow` does not.
    void slideBack(LayerPop number);
    /// The pop with that number, also while it slides out.
    BaseLayer* getLayerWithIndex(LayerPop number) const override;
    template <class Screen>
    Screen* find() const {
        return dynamic_cast<Screen*>(getLayerWithIndex(Screen::number));
    }
    BaseLayer* getMainLayerWithIndex(LayerPop number) const override;
    BaseLayer* mainLayer() const { return mainLayer_; }
    /// The pop that was opened last.
    BaseLayer* getPrevPop() const;
    /// In the order of opening.
    const std::vector<BaseLayer*>& pops() const { return pops_; }
    bool checkPopWithLayer(BaseLayer* pop) const;
    /// Takes a pop off the stack and leaves it on the screen.
    void removePrevPop(BaseLayer* pop);
    void openWebWithURL(LayerPop, const std::string&) {}
    bool pressBackKey() override;

    // ---- Overlays

    void addTips(const std::string& text, bool fade = true, bool stayUntilTouched = false) override;

    /// A dialog with one button.
    DialogPop* showDialog(const std::string& title, const std::string& message, const std::string& middleText,
                          bool tapOutsideCancels, engine::TouchCallback middleCallback,
                          engine::TouchCallback cancelCallback);
    /// A dialog with two buttons. Both call `callback`, as the senders "dialogLeft" and "dialogRight".
    DialogPop* showDialog(const std::string& title, const std::string& message, const std::string& leftText,
                          const std::string& rightText, bool tapOutsideCancels, engine::TouchCallback callback,
                          engine::TouchCallback secondCallback = {}, engine::TouchCallback cancelCallback = {});
    /// The picture hint that offers to record a member's body data.
    engine::Node* showSpriteDialog(int studentId);
    /// Removes the `count` newest dialogs, or all for 0 and less. 1 when exactly one was asked for and removed, else 0.
    int removeDialog(int count);

    /// See `TipsPop::showLoading`.
    void showLayerLoading(zr::ZRRef* requester, const std::string& text, bool fade = true, bool autoHide = false,
                          float delay = -1) override;
    void hideLayerLoading(zr::ZRRef* requester) override;

    // ---- The button that floats over the home screen while a class is minimised

    void showClassButton(bool visible, const std::vector<StudentItem>& students, const std::string& title);
    void refreshTime() override;
    void updateHeartRate(const std::string& bpm) override;

    /// The handler of that button and of the picture hint.
    void touchEvent(engine::Node* sender, engine::TouchPhase phase);

private:
    ScreenFactory factoryOf(LayerPop number) const { return findScreen_ ? findScreen_(number) : nullptr; }
    BaseLayer* showMainLayer(LayerPop number);
    void addClassButton();
    void removeMainLayer();
    BaseLayer* showPop(LayerPop number, bool animate);
    static void retire(BaseLayer* screen);
    DialogPop* addDialog();
    void removeSpriteDialog();
    engine::TouchCallback touchHandler();

    ScreenFinder findScreen_ = nullptr;
    // The scene owns all of these nodes.
    engine::Node* scene_ = nullptr;
    BaseLayer* mainLayer_ = nullptr;
    std::vector<BaseLayer*> pops_;
    ClassButton* classButton_ = nullptr;
    engine::Node* spriteDialog_ = nullptr;
    int spriteDialogStudent_ = 0;
};

inline LayerMgr& layers() {
    return *LayerMgr::GetInstance();
}
