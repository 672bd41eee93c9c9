#include "ui/TopBarNode.h"

#include "base/XCaseStringUtil.h"
#include "ui/AutoTextField.h"
#include "ui/VisibleRect.h"
#include "ui/Widgets.h"

namespace {

constexpr float titleSize = 32;

template <class T>
void discard(T*& node) {
    if (node) std::exchange(node, nullptr)->removeFromParent();
}

}  // namespace

bool TopBarNode::init() {
    toggleHolder_ = ui::place(this, Node::create(), {VisibleRect::width() - 26, 0});
    return true;
}

// The middle

void TopBarNode::setTitleTextInfo(const std::string& text, Color color) {
    if (!titleLabel_) {
        titleLabel_ = ui::addLabel(this, "", {font::regular, titleSize}, anchor::middle, {VisibleRect::width() / 2, 0});
    }
    titleLabel_->setText(text);
    titleLabel_->setColor(color);
}

void TopBarNode::setTitleTextButton(const std::string& text, Color color, TouchCallback callback) {
    const float room = VisibleRect::width() - 200;
    float width = engine::measureText(text, font::regular, titleSize).width;
    std::string title = text;
    if (width > room) {
        title = XCaseStringUtil::create(text)->sublength(font::regular, titleSize, static_cast<int>(room), true);
        width = room;
    }

    discard(middleButton_);
    middleButton_ = ui::addButton(this,
                                  {.name = middleButtonName,
                                   .size = Size(width, 0),
                                   .title = title,
                                   .style = {font::regular, titleSize, color},
                                   .position = {VisibleRect::width() / 2, 0}},
                                  std::move(callback));
    auto* arrow = ui::addImage(middleButton_, "arrow_right.png", anchor::middle, {});
    arrow->setPosition({middleButton_->width() + arrow->width(), middleButton_->height() / 2});
    arrow->setRotation(90);
}

float TopBarNode::searchWidth() const {
    float width = VisibleRect::width() - 100;
    for (const Node* neighbour : std::initializer_list<const Node*>{leftButton_, leftAvatar_, rightButton_}) {
        if (neighbour) width -= neighbour->width();
    }
    return width;
}

AutoTextField* TopBarNode::enableSearchTextField(const std::string& iconPicture, int placeholderLanguageId,
                                                 engine::EditBoxDelegate* delegate) {
    discard(searchField_);
    searchField_ = AutoTextField::create(AutoTextFieldType::search, searchWidth() - 120, -30, searchWidth());
    searchField_->setPlaceHolderWithLanguageID(placeholderLanguageId);
    searchField_->setDelegate(delegate);
    searchField_->setInputMode(EditBox::InputMode::singleLine);
    searchField_->setReturnType(EditBox::ReturnKey::search);
    searchField_->setLeftIcon(iconPicture);
    return ui::place(this, searchField_, {VisibleRect::width() / 2 - 20, 0});
}

void TopBarNode::enableSearchButton(const std::string&, const std::string& title, Color color, TouchCallback callback) {
    discard(middleButton_);
    middleButton_ = ui::addButton(this,
                                  {.name = searchButtonName,
                                   .picture = "text_field_bg.png",
                                   .size = Size(searchWidth(), 0),
                                   .title = title,
                                   .style = {font::standard, titleSize, color},
                                   .position = {VisibleRect::width() / 2, 0}},
                                  std::move(callback));
}

// The sides

void TopBarNode::replaceLeftButton(const std::string& picture, TouchCallback callback) {
    discard(leftButton_);
    leftAvatar_ = nullptr;
    leftButton_ = ui::addButton(this, {.name = leftButtonName, .picture = picture}, std::move(callback));
}

void TopBarNode::replaceRightButton(const std::string& picture, TouchCallback callback) {
    discard(rightButton_);
    rightButton_ = ui::addButton(this, {.name = rightButtonName, .picture = picture}, std::move(callback));
}

void TopBarNode::setLeftTextButton(const std::string& text, Color color, TouchCallback callback) {
    replaceLeftButton(ui::emptyPicture, std::move(callback));
    leftButton_->setTitle(text, {font::standard, titleSize, color});
    leftButton_->setX(leftButton_->width());
}

void TopBarNode::setRightTextButton(const std::string& text, Color color, TouchCallback callback) {
    replaceRightButton(ui::emptyPicture, std::move(callback));
    rightButton_->setTitle(text, {font::standard, titleSize, color});
    rightButton_->setX(VisibleRect::width() - rightButton_->width());
}

void TopBarNode::setLeftImageButton(const std::string& picture, TouchCallback callback) {
    replaceLeftButton(picture, std::move(callback));
    leftButton_->setX(leftButton_->width() / 2);
}

void TopBarNode::setRightImageButton(const std::string& picture, TouchCallback callback) {
    replaceRightButton(picture, std::move(callback));
    rightButton_->setX(VisibleRect::width() - rightButton_->width() / 2);
}

void TopBarNode::setLeftAvatarButton(const std::string& picture, TouchCallback callback) {
    replaceLeftButton(ui::emptyPicture, std::move(callback));
    leftButton_->setX(leftButton_->width());

    auto* mask = Sprite::create("avatar_frame_s.png");
    leftAvatar_ = mask ? Sprite::create(picture) : nullptr;
    if (!leftAvatar_) return;
    leftAvatar_->setScale(mask->width() / leftAvatar_->width());
    ui::place(leftButton_, engine::StencilClip::create(mask), leftButton_->center())->addChild(leftAvatar_);
}

void TopBarNode::setLeftButtonVisible(bool visible) {
    if (leftButton_) leftButton_->setVisible(visible);
}

void TopBarNode::setRightButtonVisible(bool visible) {
    if (rightButton_) rightButton_->setVisible(visible);
}

void TopBarNode::setLeftBtnEnabled(bool enabled) {
    if (leftButton_) leftButton_->setEnabled(enabled);
}

void TopBarNode::setRightBtnEnabled(bool enabled) {
    if (rightButton_) rightButton_->setEnabled(enabled);
}

void TopBarNode::setLeftBtnOpacity(int opacity) {
    if (leftButton_) leftButton_->setOpacity(opacity & 0xff);
}

void TopBarNode::setRightBtnOpacity(int opacity) {
    if (rightButton_) rightButton_->setOpacity(opacity & 0xff);
}

void TopBarNode::setLeftBtnTexture(const std::string& picture) {
    if (leftButton_) leftButton_->setPictures(picture);
}

void TopBarNode::setRightBtnTexture(const std::string& picture) {
    if (rightButton_) rightButton_->setPictures(picture);
}

// The toggles

void TopBarNode::replaceToggle(Toggle& toggle, const char* name, const std::string& text, Color color,
                               TouchCallback callback) {
    discard(toggle.button);
    toggle.button = ui::addButton(toggleHolder_, {.name = name, .title = text, .style = {font::standard, 24, color}},
                                  std::move(callback));
    const Size size = toggle.button->size();
    toggle.underline = ui::addImage(toggle.button, "detail_line3.png", anchor::middle, size.at({0.5, 0.2}));
    ui::stretch(toggle.underline, {size.width - 20, toggle.underline->height() * 1.5});
    toggle.underline->setVisible(false);
}

void TopBarNode::setRightBtnWithDate(const std::string& text, Color color, TouchCallback callback) {
    replaceToggle(dateToggle_, dateButtonName, text, color, std::move(callback));
    dateToggle_.button->setX(-dateToggle_.button->width() / 3);
}

void TopBarNode::setRightBtnWithList(const std::string& text, Color color, TouchCallback callback) {
    replaceToggle(listToggle_, listButtonName, text, color, std::move(callback));
    listToggle_.button->setX((dateToggle_.button ? dateToggle_.button->x() : 0) - listToggle_.button->width());
}

void TopBarNode::Toggle::setState(bool on) {
    if (!button) return;
    button->setTitleColor(on ? color::accent : color::muted);
    underline->setVisible(on);
}
