/*
 * Builds the bar of module tabs and tells a delegate which module was chosen. The permitted
 * modules go into the list that `LogicMgr` holds, and a tab's tag is its index there, so list and
 * tabs must stay in step. The tabs are made anew whenever the node enters the scene. Taps,
 * notifications and that first selection meet in `selectButton`, except for modules without a tab.
 */
#include "ui/ModuleListNode.h"

#include <algorithm>
#include <cstdlib>

#include "api/ZR.h"
#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "app/Text.h"
#include "ui/VisibleRect.h"
#include "ui/Widgets.h"

namespace {

constexpr Size tabSize{187, 90};
/// With less room than this for each tab, the bar scrolls.
constexpr float minTabSpacing = 150;

constexpr struct {
    ModuleId id;
    Text::Id title;
    const char* normalIcon;
    const char* selectedIcon;
} homeModules[] = {
    {ModuleId_workbench, Text::tabWorkbench, "main_normal.png", "main_pressed.png"},
    {ModuleId_students, Text::tabStudents, "student_normal.png", "student_pressed.png"},
    {ModuleId_classes, Text::tabClasses, "class_normal.png", "class_pressed.png"},
    {ModuleId_me, Text::tabMe, "other_normal.png", "other_pressed.png"},
};

std::vector<ModuleItem>& modules() {
    return LogicMgr::GetInstance()->moduleList;
}

const ModuleItem* moduleOf(const Button* tab) {
    // The cast turns a negative tag into a huge number, so one comparison rejects both ends of the
    // range. A null tab gives null too.
    return tab && static_cast<std::size_t>(tab->tag()) < modules().size() ? &modules()[tab->tag()] : nullptr;
}

const ModuleStatus* statusOf(ModuleId id) {
    const auto& statuses = LogicMgr::GetInstance()->moduleStatusMap;
    const auto found = statuses.find(id);
    return found == statuses.end() ? nullptr : &found->second;
}

// Starts from an empty list, so calling it again adds no duplicates. The workbench is the one
// marked as selected at first.
void listVisibleModules() {
    modules().clear();
    for (const auto& module : homeModules) {
        if (!LogicMgr::GetInstance()->checkHomeModuleId(module.id)) continue;
        modules().push_back({module.id, tr(module.title), ZR::getInstance()->getShopName(), module.normalIcon,
                             module.selectedIcon, module.id == ModuleId_workbench});
    }
}

/// The middle of a tab as a fraction of the bar's width.
float tabFraction(int index, int count) {
    // Two tabs stand close to the middle instead of at a quarter and three quarters.
    if (count == 2) return index == 0 ? 0.4f : 0.6f;
    // Three tabs are spaced as if there were four: 0.125, 0.375 and 0.625, with the last quarter
    // left free.
    return (index + 0.5f) / (count == 3 ? 4 : count);
}

// The middle of a quarter of the visible width, 3/8 for index 1. That is where three or four tabs
// stand while the bar does not scroll.
Vec2 indicatorPosition(int index) {
    return {(2 * index + 1) * VisibleRect::width() / 8, 0};
}

void showSelected(Button* tab, bool selected) {
    const ModuleItem* module = moduleOf(tab);
    if (!module) return;
    // The selected tab is disabled, so tapping it again does not report its module a second time.
    tab->setEnabled(!selected);
    tab->setTitleColor(selected ? color::accent : color::secondary);
    // The icon carries the same tag as its tab; see `addTab`.
    tab->childTagged<ImageView>(tab->tag())->setPicture(selected ? module->selectedIcon : module->normalIcon);
}

}  // namespace

bool ModuleListNode::init() {
    // The bar is as high as its background picture, and the scroller below takes over that height.
    setSize(ui::addImage(this, "bottom_bg.png", anchor::bottomLeft, {})->size());
    scroller_ =
        addChild(engine::ScrollView::create({VisibleRect::width(), height()}, engine::ScrollView::Axis::horizontal));
    indicator_ = ui::addImage(this, "bottom_line.png", anchor::middleBottom, indicatorPosition(0));
    indicator_->setVisible(false);

    listVisibleModules();
    observe(notice::selectModuleWithID, [this](const Payload& id) { selectModuleWithId(id); });
    return true;
}

void ModuleListNode::onEnter() {
    BaseNode::onEnter();
    // Not asked for by the user, which the delegate learns from the false.
    startLoadModule(false);
}

void ModuleListNode::startLoadModule(bool requested) {
    // Both hold plain pointers to buttons that the removal below may destroy, so they are emptied
    // first.
    selectedTab_ = nullptr;
    tabs_.clear();
    scroller_->content()->removeAllChildren();

    const int count = static_cast<int>(modules().size());
    // On a width of 750, four tabs fit and share 750; six need 900 and scroll.
    const float span = std::max(VisibleRect::width(), minTabSpacing * count);
    scroller_->setContentSize({span, scroller_->height()});

    Button* chosen = nullptr;
    for (int index = 0; index < count; ++index) {
        const ModuleItem& module = modules()[index];
        tabs_[module.id] = addTab(module, index, span * tabFraction(index, count));
        // The first tab is the fallback when no module is marked; a marked one takes its place.
        if (!chosen || module.selected) chosen = tabs_[module.id];
    }
    if (chosen) scrollToTab(*chosen, count);
    // With no modules `chosen` is null, and `selectButton` returns without telling the delegate.
    selectButton(chosen, requested);
}

Button* ModuleListNode::addTab(const ModuleItem& module, int index, float x) {
    auto* tab = ui::addButton(scroller_->content(),
                              {.picture = "class_item_bg.png",
                               .size = tabSize,
                               .title = module.title,
                               .style = {font::regular, 18, color::secondary},
                               .position = {x, tabSize.height / 2}},
                              std::bind_front(&ModuleListNode::touchEvent, this));
    tab->setTag(index);
    tab->setTitleOffset({0, -23});

    auto* icon = ui::addImage(tab, module.normalIcon, anchor::middle, tab->center());
    // Moved up by a third of its height, while the title sits 23 lower, so that the two do not
    // overlap.
    icon->setY(icon->y() + icon->height() / 3);
    icon->setTag(index);
    return tab;
}

void ModuleListNode::scrollToTab(const Button& tab, int count) {
    // Up to five tabs, or one of the first three, leave the offset alone.
    if (count <= 5 || tab.tag() <= 2) return;
    const float span = scroller_->content()->width();
    // Eight tabs on a width of 750 span 1200. Tab 4 lies at 675, a share of 0.5625, and scrolls by
    // about 253 of the possible 450; the last three scroll to the end.
    const float share = tab.tag() < count - 3 ? tab.x() / span : 1;
    scroller_->setOffset(share * (span - scroller_->width()));
}

void ModuleListNode::touchEvent(Node* sender, TouchPhase phase) {
    if (phase == TouchPhase::ended) selectButton(dynamic_cast<Button*>(sender), true);
}

void ModuleListNode::selectButton(Button* tab, bool requested) {
    if (!moduleOf(tab)) return;
    // A copy, because the delegate may have the list rebuilt.
    const ModuleItem module = *moduleOf(tab);
    // Only an enabled module takes over the highlight. The indicator moves and the delegate is
    // called in either case.
    if (const ModuleStatus* status = statusOf(module.id); status && status->enabled) {
        // The old tab is reset before the new one is set: when both are the same, it ends up
        // selected. At first the old one is null, which `showSelected` ignores.
        showSelected(std::exchange(selectedTab_, tab), false);
        showSelected(tab, true);
    }
    // Ends a move still under way, so that two quick choices do not pull the indicator both ways.
    indicator_->stopAllActions();
    indicator_->run(action::moveTo(0.05f, indicatorPosition(tab->tag())));
    if (delegate_) delegate_->callbackModuleId(module.id, module.shopName, requested);
}

void ModuleListNode::selectModule(ModuleId id, bool requested) {
    // For a module without a tab: the highlight stays, and the shop name is empty.
    if (delegate_) delegate_->callbackModuleId(id, "", requested);
}

void ModuleListNode::selectModuleWithId(const Payload& id) {
    if (!id) return;
    // The id arrives as decimal text; text that does not start with a number gives 0.
    const auto module = static_cast<ModuleId>(std::atoi(id->c_str()));
    if (const auto tab = tabs_.find(module); tab != tabs_.end()) {
        selectButton(tab->second, true);
    } else if (statusOf(module)) {
        selectModule(module, true);
    }
}
