// The part of LayerMgr that opens, stacks and closes screens.

#include "ui/LayerMgr.h"

#include <algorithm>

#include "app/LayerPop.h"
#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "platform/engine/Stage.h"
#include "ui/ClassButton.h"
#include "ui/VisibleRect.h"

namespace {

// Numbers from here on are pops, which stack on the main layer. Lower ones are main layers, of
// which one is shown at a time.
constexpr int firstPopNumber = 100;
constexpr int mainLayerZ = 1;
// Pops hang on the same parent with their number as z, so the button floats above those with a
// lower number than this.
constexpr int classButtonZ = 10002;
constexpr Vec2 classButtonPosition{0, 200};

// In seconds.
constexpr float firstAppearanceDelay = 1.3f;
constexpr float slideInTime = 0.6f;
constexpr float slideOutTime = 0.35f;
constexpr float pauseAfterSlide = 0.05f;
constexpr float pauseWithoutSlide = 0.01f;

/// How far a pop gives way to the one above it.
constexpr Vec2 giveWay{-164, 0};

// Such a pop leaves the one below in its place, so showPop and removePopWithLayer ask this before
// they move that one.
bool risesFromBelow(const BaseLayer& pop) {
    return pop.tag() == LayerPop_TransferProductLayer;
}

/// Where a pop comes from, and where it leaves to.
Vec2 offStage(const BaseLayer& pop) {
    return risesFromBelow(pop) ? Vec2(0, -VisibleRect::height()) : Vec2(VisibleRect::width(), 0);
}

engine::Action slide(float seconds, Vec2 way) {
    return action::moveBy(seconds, way, engine::ease::exponentialOut);
}

}  // namespace

bool LayerMgr::init() {
    // The flag is set before the scene is made, so a repeated or nested call returns at once.
    if (std::exchange(initialized_, true)) return true;
    scene_ = &logic();
    engine::Stage::get().setScene(scene_);
    return true;
}

BaseLayer* LayerMgr::showLayerWithIndex(LayerPop number, bool animate) {
    return number < firstPopNumber ? showMainLayer(number) : showPop(number, animate);
}

BaseLayer* LayerMgr::showMainLayer(LayerPop number) {
    const ScreenFactory create = factoryOf(number);
    // Null also means that this layer is already up; in that case nothing is torn down.
    if (!scene_ || !create || getMainLayerWithIndex(number)) return nullptr;

    // Read before removeMainLayer, which sets the pointer to null.
    const bool isFirst = !mainLayer_;
    removeMainLayer();
    BaseLayer* layer = create();
    if (!layer) return nullptr;

    // Complete before it enters the scene, where the home screen may reopen a class at once.
    mainLayer_ = layer;
    layer->setTag(number);
    if (number == LayerPop_HomeLayer) addClassButton();
    scene_->addChild(layer, mainLayerZ);

    if (isFirst && number == LayerPop_LoginLayer) {
        layer->run(action::sequence({action::delay(firstAppearanceDelay), layer->getViewWillAppearCallFunc()}));
    }
    return layer;
}

void LayerMgr::addClassButton() {
    classButton_ = mainLayer_->addChild(ClassButton::create(), classButtonZ);
    classButton_->setPosition(classButtonPosition);
    classButton_->setTouchCallback(touchHandler());
    classButton_->setVisible(false);
}

void LayerMgr::removeMainLayer() {
    if (!mainLayer_) return;

    // Dialogs hang on the scene, but answer to the screens that go now.
    removeDialog(0);
    // The button is a child of the main layer and goes with it, so only the pointer is cleared.
    classButton_ = nullptr;
    // The list is emptied before the pops are told, so a call back from one of them finds none
    // open. They leave the scene with the main layer, their parent.
    for (BaseLayer* pop : std::exchange(pops_, {})) pop->willDestorty();
    retire(std::exchange(mainLayer_, nullptr));
}

BaseLayer* LayerMgr::showPop(LayerPop number, bool animate) {
    const ScreenFactory create = factoryOf(number);
    BaseLayer* pop = mainLayer_ && create ? create() : nullptr;
    if (!pop) return nullptr;

    pop->setTag(number);
    // The number is the tag by which getLayerWithIndex finds the pop, and also its z, so a higher
    // number covers a lower one whichever opened first.
    mainLayer_->addChild(pop, number);
    if (animate) {
        // On a screen 750 wide a pop starts at x 750 and moves by -750, which ends at 0.
        pop->setPosition(offStage(*pop));
        pop->run(action::sequence(
            {slide(slideInTime, -offStage(*pop)), action::delay(pauseAfterSlide), pop->getViewWillAppearCallFunc()}));
        // The new pop is not in the list yet, so the last entry is still the one it will cover.
        if (!pops_.empty() && !risesFromBelow(*pop)) pops_.back()->run(slide(slideInTime, giveWay));
    } else {
        pop->run(action::sequence({action::delay(pauseWithoutSlide), pop->getViewWillAppearCallFunc()}));
    }
    pops_.push_back(pop);
    return pop;
}

// Closes the pop and then treats up to `count` others, taken from the end of the list. With
// `closeBelow` they are retired at once, otherwise the last one slides back into place. With three
// pops open, closing the third with `closeBelow` and a count of 1 leaves the first.
void LayerMgr::removePopWithLayer(BaseLayer* pop, engine::Action callback, bool closeBelow, int count, bool animate) {
    // A pop that is already sliding out has left the list, so a second request to close it does
    // nothing.
    if (!checkPopWithLayer(pop)) return;

    engine::post(notice::updateOpenClicked);
    pop->willDestorty();
    // Leaves the list before the loop, which would otherwise meet it again. Until its action ends
    // it remains a child of the main layer, where getLayerWithIndex still finds it.
    removePrevPop(pop);
    const engine::Action leave = animate ? slide(slideOutTime, offStage(*pop)) : action::delay(pauseWithoutSlide);
    // The callback runs after the slide but before the removal, so the pop still exists for it.
    pop->run(action::sequence({leave, std::move(callback), action::removeSelf()}));

    for (int i = 0; i < count && !pops_.empty(); ++i) {
        BaseLayer* below = pops_.back();
        if (closeBelow) {
            pops_.pop_back();
            retire(below);
        } else if (animate && !risesFromBelow(*pop)) {
            // Only a pop that came from the side made the one below give way.
            below->run(slide(slideOutTime, -giveWay));
        }
    }
}

void LayerMgr::slideBack(LayerPop number) {
    // The move is relative and fits only a pop that gave way: it goes from x -164 to 0, while one
    // at 0 would end at 164.
    if (BaseLayer* pop = getLayerWithIndex(number)) pop->run(slide(slideOutTime, -giveWay));
}

void LayerMgr::closeSteps(BaseLayer* pop, int count) {
    if (!checkPopWithLayer(pop)) return;
    removePopWithLayer(pop, {}, true, count, true);
    // Closing the pops below slides none back, so the one now uncovered is moved here. With four
    // pops open, closing the last with a count of 2 brings back the first.
    if (!pops_.empty()) pops_.back()->run(slide(slideOutTime, -giveWay));
}

void LayerMgr::retire(BaseLayer* screen) {
    // One of its own methods may have asked for this, so it lives until the end of the frame.
    screen->retain();
    screen->autorelease();
    // Told while it still has its parent.
    screen->willDestorty();
    screen->removeFromParent();
}

BaseLayer* LayerMgr::getLayerWithIndex(LayerPop number) const {
    return mainLayer_ ? mainLayer_->childTagged<BaseLayer>(number) : nullptr;
}

BaseLayer* LayerMgr::getMainLayerWithIndex(LayerPop number) const {
    return mainLayer_ && mainLayer_->tag() == number ? mainLayer_ : nullptr;
}

BaseLayer* LayerMgr::getPrevPop() const {
    return pops_.empty() ? nullptr : pops_.back();
}

bool LayerMgr::checkPopWithLayer(BaseLayer* pop) const {
    // Compares addresses without looking into the pop, so a null simply gives false.
    return std::ranges::find(pops_, pop) != pops_.end();
}

void LayerMgr::removePrevPop(BaseLayer* pop) {
    std::erase(pops_, pop);
}
