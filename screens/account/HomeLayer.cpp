/*
 * Runs the home screen: a tab bar, one layer per tab in a shared container, and a navigation bar
 * that changes with the tab. A tab change arrives at callbackModuleId, which records the tab in
 * logic(), shows its layer and sets up the bar. touchEvent reads that record to decide what a tap
 * means, since the same button serves several tabs. Notices bring in a new title, shop or avatar.
 */
#include "screens/account/HomeLayer.h"

#include "screens/Screen.h"
#include "screens/account/AccountManagerPop.h"
#include "screens/account/SelectShopLayer.h"
#include "screens/account/SettingsLayer.h"
#include "screens/courses/ClassesLayer.h"
#include "screens/courses/CoachLayer.h"
#include "screens/members/AddStudentPop.h"
#include "screens/members/StudentListMgrLayer.h"

bool HomeLayer::init() {
    if (!BaseLayer::init()) return false;
    observeNotifications();
    enableTopBarRightImage("scan.png", touchHandler());
    enableTopBarLeftImage("settings.png", touchHandler());
    loadPop();
    // The tab bar comes first: this call also makes container_, into which initModuleLayer puts
    // the layers.
    addTabBar();
    initModuleLayer();
    refreshData();
    refreshAvatar();
    return true;
}

void HomeLayer::onEnter() {
    BaseLayer::onEnter();
    logic().restartClassing();
}

void HomeLayer::observeNotifications() {
    observe(notice::updateHomeTitle, [this] { updateHomeTitle(); });
    observe(notice::selectNewShopID, [this] { selectNewShopID(); });
    observe(notice::refreshAvatar, [this] { refreshAvatar(); });
    observe(notice::updateUserAvatar, [this] { updateUserAvatar(); });
}

// Tabs

void HomeLayer::addTabBar() {
    tabBar_ = ModuleListNode::create();
    tabBar_->setModuleListDelegate(this);
    tabBar_->setAnchor(anchor::middleBottom);
    ui::place(this, tabBar_, VisibleRect::bottom(), 3);

    // With a top at 1200 and a tab bar 100 high, the content is 1100 high and starts at 100. The
    // height is stored before the tab layers are created.
    logic().setContentHeight(getTopY() - tabBar_->height());
    container_ = ui::place(this, Node::create(), {0, tabBar_->height()}, 1);
    container_->setSize({width(), logic().getContentHeight()});
}

void HomeLayer::initModuleLayer() {
    modules_.clear();
    addModuleLayer(ModuleId_workbench, CoachLayer::create());
    addModuleLayer(ModuleId_students, StudentListMgrLayer::createTab());
    classes_ = ClassesLayer::create(false);
    addModuleLayer(ModuleId_classes, classes_);
    addModuleLayer(ModuleId_me, SettingsLayer::create());
    // No layer is kept under this id, so all start hidden and no tab is reloaded yet.
    callbackModuleId(ModuleId_none, " ", true);
}

void HomeLayer::addModuleLayer(ModuleId id, BaseLayer* layer) {
    if (layer) modules_[id] = container_->addChild(layer);
}

void HomeLayer::callbackModuleId(ModuleId id, const std::string&, bool reload) {
    post(notice::hideReportDetail);
    post(notice::refreshAvatar);
    // The test relies on the order of the enum; the two notices above go out even for an id
    // outside it.
    if (id < ModuleId_none || id > ModuleId_me) return;
    logic().setSelectModuleId(id);
    layerVisibleWithModuleId(id, reload);
    if (id != ModuleId_none) setUpBarFor(id);
}

void HomeLayer::setUpBarFor(ModuleId id) {
    if (id == ModuleId_workbench) enableTopBarRightImage("scan.png", touchHandler());
    if (id == ModuleId_students) enableTopBarRightImage("add_classes.png", touchHandler());
    if (id == ModuleId_classes) {
        enableTopBarRightTextWithDate("日历", color::muted, touchHandler());
        enableTopBarRightTextWithList("列表", color::muted, touchHandler());
        markCourseView();
    }
    // Of the four tabs, only the students have the right button and only the classes have the two
    // view buttons.
    setLeftButtonVisible(false);
    setRightButtonVisible(id == ModuleId_students);
    setBtnNodeVisible(id == ModuleId_classes);
    updateHomeTitle();
}

BaseLayer* HomeLayer::getLayerWithModuleId(ModuleId id) const {
    const auto found = modules_.find(id);
    return found == modules_.end() ? nullptr : found->second;
}

// Hides every layer but the chosen one, and reloads that one alone. Null means that the id has no
// layer.
BaseLayer* HomeLayer::layerVisibleWithModuleId(ModuleId id, bool reload) {
    for (const auto& [moduleId, layer] : modules_) layer->setVisible(moduleId == id);
    BaseLayer* shown = getLayerWithModuleId(id);
    if (shown && reload) shown->requestAction();
    return shown;
}

bool HomeLayer::isVisibleWithModuleId(ModuleId id) {
    const BaseLayer* layer = getLayerWithModuleId(id);
    return layer && layer->isVisible();
}

// The navigation bar

void HomeLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    const ModuleId tab = logic().getSelectModuleId();
    if (name == "MiddleButton") chooseShop();
    if ((name == "datebtn" || name == "listbtn") && tab == ModuleId_classes) showCourseView(name == "datebtn");
    if (name == "RightButton" && tab == ModuleId_students) {
        if (auto* pop = layers().open<AddStudentPop>()) pop->setType(EnrolType::member);
    }
    if (name == "RightButton" && tab == ModuleId_me) setLeftButtonVisible(false);
    if (name == backButtonName && tab == ModuleId_me) layers().showLayerWithIndex(AccountManagerPop::number, true);
}

void HomeLayer::chooseShop() {
    if (logic().isClassRunning()) return layers().addTips("上课期间,暂时不可切换店铺");
    if (logic().shopList.size() < 2) return;
    if (auto* picker = layers().open<SelectShopLayer>(false)) picker->setY(tabBar_->height());
}

void HomeLayer::showCourseView(bool calendar) {
    // toggleLayer() is true for the calendar. setLayerVisible is not told which view to show, so a
    // tap on the view already open must end here.
    if (classes_->toggleLayer() == calendar) return;
    classes_->setLayerVisible();
    markCourseView();
    classes_->requestAction();
}

void HomeLayer::markCourseView() {
    setDateBtnState(classes_->toggleLayer());
    setListBtnState(!classes_->toggleLayer());
}

// Notifications

void HomeLayer::updateHomeTitle() {
    setTitleTextButton(api().getShopName(), color::white, touchHandler());
}

void HomeLayer::selectNewShopID() {
    // Hidden tabs reload too, so that none keeps the old shop's content.
    for (const auto& [id, layer] : modules_) layer->requestAction();
    updateHomeTitle();
}

void HomeLayer::refreshAvatar() {
    // Only 0 becomes 1; any other state is left alone.
    if (logic().getAvatarDownload() == 0) logic().setAvatarDownload(1);
}

void HomeLayer::updateUserAvatar() {
    enableTopBarLeftAvatar("avatar_icon.png", touchHandler());
}

void HomeLayer::refreshData() {
    const auto onCount = [](json::View data) {
        int count = 0;
        // A reply without a type counts as -1 here; one of another type or without a count leaves
        // the stored number alone.
        if (data["type"].asInt(-1) != NoticeType_general || !data.read("count", count)) return;
        // Stored before the notice, so that its listeners find the new number.
        logic().setUnreadCount(count);
        post(notice::updateNotifyCount);
    };
    api().getUnreadNoticeCount(NoticeType_general, onSuccess(onCount), this, true);
}
