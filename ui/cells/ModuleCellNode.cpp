/*
 * Draws a module's icon with its title and corner marks, and turns a tap into a callback. Setting
 * an icon URL derives a file name, tries that file on the device and otherwise starts a download,
 * whose result comes back through the same `showIcon`. Each picture that loads may change the
 * cell's size, so `showIcon` then puts title and marks in place again. Clearing resets a cell so
 * that it can be filled for another module.
 */
#include "ui/cells/ModuleCellNode.h"

#include <algorithm>

#include "app/DownloadMgr.h"
#include "platform/engine/Files.h"
#include "ui/Widgets.h"

namespace {

constexpr char flagPicture[] = "notify_flag.png";
/// What the badge holds without growing.
constexpr float countWidth = 23;
constexpr float titleGap = 8;

}  // namespace

void ModuleSprite::setCallback(const std::string& name, TouchCallback callback) {
    setName(name);
    callback_ = std::move(callback);
}

void ModuleSprite::clearAllData() {
    moduleId_ = ModuleId_none;
    moduleType_ = ModuleType_none;
    value_.clear();
    iconUrl_.clear();
    setCallback({}, {});
}

ModuleCellNode::ModuleCellNode()
    : downloader_(
          [this](const engine::Downloader::Task& task) {
              // The cell may stand for another module by now.
              if (task.url == iconUrl_) showIcon(task.storagePath);
          },
          [](const engine::Downloader::Task&, const std::string&) {}) {}

bool ModuleCellNode::init() {
    setScale(0.8f);
    newFlag_ = ui::addImage(this, flagPicture, anchor::middle, {});
    newFlag_->setScale(0.65f);
    badge_ = ui::addStretchedImage(this, flagPicture, {}, anchor::middle, {});
    count_ = ui::addLabel(badge_, "", {font::standard, 24, color::white}, anchor::middle, {});
    title_ = ui::addLabel(this, "", {font::standard, 30, color::white}, anchor::middleTop, {});
    // Comes last because it writes to the labels and images made above.
    clearAllData();
    return true;
}

void ModuleCellNode::clearAllData() {
    // Emptying `iconUrl_` here also makes a download still under way miss the comparison in the
    // constructor, so its icon is not shown.
    ModuleSprite::clearAllData();
    showIcon(blankIcon);
    setNewValue(0);
    visibleNewFlag(false);
}

void ModuleCellNode::setNewValue(int count) {
    count_->setText(std::to_string(count));
    badge_->setVisible(count > 0);
    // From two digits on, the badge widens by what the number needs beyond `countWidth`: a label
    // 31 wide adds 8. The text has to be set first, as its width is measured here.
    const float growth = count >= 10 ? std::max(0.f, count_->width() - countWidth) : 0;
    ui::stretch(badge_, {badge_->pictureSize().width + growth, 0});
    count_->setPosition(badge_->center());
}

void ModuleCellNode::setIconUrl(const std::string& url) {
    // "icons/run" becomes "icons/run_select.png" and the file "run_select.png". Without a slash,
    // `rfind` gives `npos`, which wraps to 0 when 1 is added, so the whole string is the name.
    iconUrl_ = url + "_select.png";
    const std::string file = iconUrl_.substr(iconUrl_.rfind('/') + 1);
    // The name is checked before it is used to read or write a file. While a download runs, the
    // cell keeps the picture it had.
    if (!DownloadMgr::isPlainFileName(file) || showIcon(file)) return;
    downloader_.start({file, iconUrl_, engine::files::writablePath() + file});
}

bool ModuleCellNode::showIcon(const std::string& file) {
    if (!setPicture(file)) return false;
    updateModuleCell();
    return true;
}

void ModuleCellNode::updateModuleCell() {
    newFlag_->setPosition(size().at(anchor::topRight));
    badge_->setPosition(size().at(anchor::topRight));
    title_->setPosition({width() / 2, -titleGap});
}

bool ModuleCellNode::isHit(const Touch& touch) const {
    return Rect({}, size()).contains(pointFromScene(touch.location));
}

Node::TouchClaim ModuleCellNode::onTouchBegan(const Touch& touch) {
    return isHit(touch) ? TouchClaim::shared : TouchClaim::none;
}

void ModuleCellNode::onTouchContinued(TouchPhase phase, const Touch& touch) {
    // A finger that slides off the cell before it lifts makes no tap.
    if (phase != TouchPhase::ended || !isHit(touch) || getModuleType() != ModuleType_tappable) return;
    // A copy, because the callback may clear the cell.
    if (const TouchCallback callback = callback_) callback(this, phase);
}
