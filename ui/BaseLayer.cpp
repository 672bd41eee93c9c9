/*
 * Carries what the screens share: entering and leaving the scene, answers to app notices, dialogs
 * and lists. Taps from `touchHandler` and the back key both end in the virtual `touchEvent`, which
 * a screen overrides. Lists are made hidden by `initListViewMap`, kept by id in `listViews_` and
 * shown by `selectListView`.
 */
#include "ui/BaseLayer.h"

#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "app/Text.h"
#include "ui/LayerMgr.h"

namespace {

constexpr Color spinnerColor{3, 244, 138};

}  // namespace

BaseLayer::BaseLayer() {
    // The lambdas make their virtual calls when a notice arrives, not during construction, so the
    // derived screen's overrides run.
    observe(notice::refreshData, [this] { refreshData(); });
    observe(notice::refreshBackgroundUI, [this] { refreshBackgroundUI(); });
}

bool BaseLayer::init() {
    setSize(VisibleRect::size());
    setColor(color::white);
    return true;
}

void BaseLayer::onEnter() {
    ColorLayer::onEnter();
    // Made on the first entry, when the screen's `init` has settled the size that `center()`
    // depends on. Until then `setNoDataTipsVisible` has no effect.
    if (!noDataPicture_) {
        noDataPicture_ = ui::addImage(this, "no_data_tips.png", anchor::middle, center());
        noDataPicture_->setVisible(false);
    }
    if (listenerEnabled_) blockTouches();
}

void BaseLayer::onExit() {
    ColorLayer::onExit();
    unblockTouches();
}

void BaseLayer::refreshBackgroundUI() {
    // The list is emptied before the loop, so each callback runs once. One that pushes another
    // leaves it for the next resume and does not disturb the iteration.
    for (const auto& callback : std::exchange(backgroundCallbacks_, {})) {
        if (callback) callback();
    }
}

engine::Action BaseLayer::getViewWillAppearCallFunc() {
    return action::call(guarded([this] { viewWillAppear(); }));
}

void BaseLayer::pushRefreshBackgroundUICallback(std::function<void()> callback) {
    backgroundCallbacks_.push_back(std::move(callback));
}

// The sender is a bare node outside the scene: `touchEvent` can rely on its name, but not on a
// parent or a position.
void BaseLayer::androidKeyback() {
    auto* sender = Node::create();
    sender->setName(backButtonName);
    touchEvent(sender, TouchPhase::ended);
}

TouchCallback BaseLayer::touchHandler() {
    return guarded([this](Node* sender, TouchPhase phase) { touchEvent(sender, phase); });
}

void BaseLayer::close() {
    layers().close(this);
}

void BaseLayer::setNoDataTipsVisible(bool visible) {
    if (noDataPicture_) noDataPicture_->setVisible(visible);
}

Button* BaseLayer::addBottomBar(const std::string& buttonName, const std::string& title, int z) {
    auto* bar = ui::addStretchedImage(this, "bottom_bg.png", {width(), bottomBarHeight}, anchor::bottomLeft, {}, z);
    return ui::addMainButton(bar, buttonName, title, bar->center(), touchHandler());
}

// Dialogs

void BaseLayer::confirm(const std::string& message, std::function<void()> onConfirmed, const std::string& title) {
    // The function is copied into the callback because the answer comes after `confirm` has
    // returned. Any answer but the left button is dropped.
    const auto onAnswer = guarded([onConfirmed](Node* sender, TouchPhase phase) {
        if (ui::tappedName(sender, phase) == "dialogLeft") onConfirmed();
    });
    layers().showDialog(title, message, tr(Text::confirm), tr(Text::cancel), false, onAnswer);
}

void BaseLayer::closeEditor(bool modified) {
    modified ? confirm("确定退出编辑吗？", [this] { close(); }) : close();
}

void BaseLayer::confirmSignOut() {
    confirm(
        tr(Text::signOutQuestion), [] { logic().onLogout(); }, tr(Text::notice));
}

// Lists

void BaseLayer::initListViewMap(const std::vector<ListItem>& items) {
    for (const ListItem& item : items) {
        auto* view = ui::place(this, RefreshListView::create(), item.position);
        view->setSize(item.size);
        view->setBounceEnabled(true);
        view->setLoadingColor(spinnerColor);
        view->setLoadingDirection(RefreshDirection::BOTTOM);
        view->setItemsMargin(static_cast<float>(item.itemsMargin));
        if (item.listener) view->addEventListener(RefreshListViewCallback(guarded(item.listener)));
        view->setVisible(false);
        if (item.startRefresh) view->startRefresh();
        // Ids must be unique within a screen: for a repeated id the first entry stays, and the
        // later list remains hidden, out of reach of `selectListView`.
        listViews_.try_emplace(item.id, RefreshListViewItem{item.id, view});
    }
}

void BaseLayer::selectListView(int id) {
    selectedListId_ = id;
    // An id without a list hides them all.
    for (const auto& [listId, item] : listViews_) item.view->setVisible(listId == id);
}

const RefreshListViewItem& BaseLayer::getListViewRefreshDirection(int id) const {
    // Static, so that the returned reference outlives the call. Its `view` is null, which callers
    // have to check for.
    static const RefreshListViewItem none;
    const auto found = listViews_.find(id);
    return found == listViews_.end() ? none : found->second;
}

void BaseLayer::setListViewRefreshDirection(int id, bool flag, RefreshDirection direction) {
    const auto found = listViews_.find(id);
    if (found == listViews_.end()) return;
    found->second.flag = flag;
    found->second.direction = direction;
}
