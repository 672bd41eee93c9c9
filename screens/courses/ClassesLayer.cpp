#include "screens/courses/ClassesLayer.h"

#include "app/LayerPop.h"
#include "screens/Screen.h"
#include "screens/courses/ClassesDateLayer.h"
#include "screens/courses/CourseListLayer.h"

ClassesLayer* ClassesLayer::create(bool ownScreen) {
    auto* layer = engine::create<ClassesLayer>();
    if (layer) layer->enableListener(ownScreen);
    return layer;
}

bool ClassesLayer::init() {
    if (!BaseLayer::init()) return false;
    setSize({width(), logic().getContentHeight()});
    calendar_ = addChild(ClassesDateLayer::create());
    lists_ = addChild(CourseListLayer::create());
    lists_->setVisible(false);
    return true;
}

void ClassesLayer::onEnter() {
    BaseLayer::onEnter();
    if (tag() == number) {
        // The views leave room for the home screen's bars, and what is under a pop would show there.
        addTitleBar(tr(Text::tabClasses));
        setSize({width(), getTopY()});
    }
    if (tag() != LayerPop_ClassesLayer) return;

    // A main layer has no other screen behind it, and is not told when it has appeared.
    setSize(VisibleRect::size());
    viewWillAppear();
}

void ClassesLayer::onSizeChanged() {
    BaseLayer::onSizeChanged();
    if (calendar_) calendar_->setSize(size());
}

void ClassesLayer::requestAction() {
    toggleLayer() ? calendar_->requestAction() : lists_->requestAction();
}

void ClassesLayer::refreshData() {
    if (logic().getSelectModuleId() == ModuleId_classes) requestAction();
}

bool ClassesLayer::toggleLayer() const {
    return calendar_->isVisible();
}

void ClassesLayer::setLayerVisible() {
    lists_->setVisible(toggleLayer());
    calendar_->setVisible(!toggleLayer());
}

void ClassesLayer::setCoachId(int coachId) {
    lists_->setCoachId(coachId);
}

void ClassesLayer::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) close();
}
