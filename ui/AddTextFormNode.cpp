/*
 * Builds a row whose type decides which of the caption, edit box, value label, rich text, arrow
 * and button exist. Setters for a part that the type lacks do nothing, except those that make
 * icons, the avatar or the row button on demand. Positions count from the middle of the row, so
 * left() and right() are its ends and y 0 is its centre line. Several setters place one part by
 * the current frame of another, which makes the order of calls matter.
 */
#include "ui/AddTextFormNode.h"

#include "ui/Shrink.h"
#include "ui/Widgets.h"

namespace {

using enum AutoTextFieldType;

/// Between the row's ends and what stands in it.
constexpr float margin = 40;
/// The part of a tall header row that takes taps.
constexpr float headerHeight = 112;
constexpr std::uint8_t softAlpha = 225;

}  // namespace

bool AddTextFormNode::init(AutoTextFieldType type, float editWidth, float editX, float width, float height) {
    addBackground("class_item_bg.png", {width, height});
    if (type != greenCaption) ui::addRule(this, {0, height / 2});
    ui::addRule(this, {0, -height / 2});
    // The caption comes first, because addParts puts the value or arrow at the caption's height.
    addCaption(type);
    addParts(type, editWidth, editX);
    return true;
}

void AddTextFormNode::addCaption(AutoTextFieldType type) {
    const auto add = [this](const char* text, const TextStyle& style) {
        leftText_ = ui::addLabel(this, text, style, anchor::middleLeft, {left() + margin, 0});
    };
    switch (type) {
        case edit:
        case value:
        case indentedValue:
        case caption:
        case label:
        case richValue: return add(" ", style::bodyStrong);
        case greenCaption: return add(" ", {font::regular, 28, color::accent.withAlpha(softAlpha)});
        case headerArrow:
        case headerValue:
            add("--", style::bodyStrong);
            // Header rows are tall, so their caption moves up: in a row 300 high, a caption 40
            // high has its centre at 150 - 40 - 20 = 90, which leaves the margin above it.
            return leftText_->setY(height() / 2 - margin - leftText_->height() / 2);
        default: return;
    }
}

void AddTextFormNode::addParts(AutoTextFieldType type, float editWidth, float editX) {
    // Types without a caption fall back to the centre line.
    const Vec2 end{right() - margin, leftText_ ? leftText_->y() : 0};
    switch (type) {
        case edit:
            // The type measures editX from the left edge, while the edit box takes a position from
            // the middle.
            addEditBox({editWidth, 48}, left() + editX, valueStyle(false), valueStyle(true));
            addWarningLine(20, 80);
            break;
        case value:
        case headerValue: valueLabel_ = ui::addLabel(this, " ", valueStyle(true), anchor::middleRight, end); break;
        case indentedValue:
            valueLabel_ = ui::addLabel(this, " ", valueStyle(true), anchor::middleLeft, {left() + editX, 0});
            break;
        case richValue:
            richText_ = ui::addStyledText(this, {}, anchor::middleRight, end);
            setRichTextValue("--", "");
            break;
        case headerArrow:
            rightIcon_ = ui::addImage(this, "arrow_right.png", anchor::middleRight, end);
            rightIcon_->setX(end.x - rightIcon_->width() / 2);
            // In a row 300 high the button's centre is at 94, so it covers 38 to 150, the top 112
            // of the row. What stands below it stays free of the button.
            rowButton_ = ui::addButton(this, {.size = Size(width(), headerHeight),
                                              .position = {0, (height() - headerHeight) / 2},
                                              .swallow = false});
            break;
        default: break;
    }
}

TextStyle AddTextFormNode::valueStyle(bool muted) const {
    return {font::regular, 28, muted ? color::muted : color::text};
}

// The left side

void AddTextFormNode::setLeftText(const std::string& text) {
    if (leftText_) leftText_->setText(text);
    // An icon set earlier holds the caption's place, so the caption is put after it again with
    // each new text.
    placeCaptionAfterIcon(22);
}

void AddTextFormNode::setLeftIcon(const std::string& picture) {
    if (leftIcon_) {
        leftIcon_->setPicture(picture);
    } else if ((leftIcon_ = addIcon(picture, left() + margin, 1))) {
        placeCaptionAfterIcon(20);
    }
}

ImageView* AddTextFormNode::addIcon(const std::string& picture, float edge, float inwards) {
    auto* icon = ImageView::create(picture);
    // The icon is placed by its centre: from a right edge of 335 going inwards by -1, an icon 40
    // wide gets its centre at 315. An icon without a texture is never added to the row.
    return icon->texture() ? ui::place(this, icon, {edge + inwards * icon->width() / 2, 0}) : nullptr;
}

void AddTextFormNode::placeCaptionAfterIcon(float gap) {
    if (leftText_ && leftIcon_) leftText_->setPosition({leftIcon_->frame().right() + gap, leftIcon_->y()});
}

void AddTextFormNode::setLeftIconVisible(bool visible) {
    if (leftIcon_) leftIcon_->setVisible(visible);
}

// The value

void AddTextFormNode::setTextValueSize(float size) {
    if (valueLabel_) valueLabel_->setFontSize(size);
}

void AddTextFormNode::shrinkValueToCaption() {
    // The value's x is its right end here, so this suits values anchored on the right. With x at
    // 335 and a caption ending at -200, the value may be 509 wide. Call it after the texts and the
    // right icon are set, as both change the room.
    if (valueLabel_ && leftText_) ui::shrinkToWidth(valueLabel_, valueLabel_->x() - leftText_->frame().right() - 26);
}

void AddTextFormNode::setRightTextPosX(float x) {
    if (valueLabel_) valueLabel_->setX(x);
}

void AddTextFormNode::setRichTextValue(const std::string& first, const std::string& second) {
    // The space parts the figure from its unit; setRichTextElectric joins its two texts without
    // one.
    showRichText(first, color::text, " " + second);
}

void AddTextFormNode::setRichTextElectric(const std::string& first, const std::string& second, bool good) {
    showRichText(first, good ? color::accent : color::alarm, second);
}

void AddTextFormNode::showRichText(const std::string& first, Color firstColor, const std::string& second) {
    if (!richText_) return;
    richText_->setElements({{first, {font::regular, 28, firstColor.withAlpha(softAlpha)}},
                            {second, {font::regular, 28, color::muted.withAlpha(softAlpha)}}});
}

// The right side

void AddTextFormNode::setRightIcon(const std::string& picture) {
    if (rightIcon_) {
        rightIcon_->setPicture(picture);
    } else if ((rightIcon_ = addIcon(picture, right() - margin, -1))) {
        // Runs only when the icon is first made; later pictures replace it in place and move
        // nothing. The value ends 20 before the icon, and the avatar, placed by its centre, goes
        // half its width further.
        const float end = rightIcon_->frame().x - 20;
        if (valueLabel_) valueLabel_->setPosition({end, 0});
        if (avatar_) avatar_->setPosition({end - avatar_->width() / 2, 0});
    }
}

void AddTextFormNode::setRightIconState(bool on) {
    if (rightIcon_) rightIcon_->setPicture(on ? "arrow_right.png" : "arrow_right_normal.png");
}

void AddTextFormNode::setRightIconVisible(bool visible) {
    if (!rightIcon_) return;
    rightIcon_->setVisible(visible);
    // The value takes over the room that the hidden icon leaves.
    if (!visible && valueLabel_) valueLabel_->setPosition({right() - 20, 0});
}

void AddTextFormNode::setTextFormAvatar(int studentId, const std::string& avatarUrl, AvatarKind kind) {
    if (!avatar_) avatar_ = addChild(AvatarNode::create());
    avatar_->setAvatar(studentId, avatarUrl, Sex_male, kind);
    // Placed anew after each setAvatar, from the width that the avatar then has.
    avatar_->setPosition({right() - margin - avatar_->width() / 2, 0});
}

// The whole row

void AddTextFormNode::setTextFormButton(const std::string& name, TouchCallback callback) {
    // A headerArrow row already has its button over the header part, and that one is bound instead
    // of a new one over the whole row.
    if (!rowButton_) rowButton_ = ui::addButton(this, {.size = size(), .swallow = false});
    ui::bind(rowButton_, name, std::move(callback));
}

void AddTextFormNode::setButtonEnable(bool enabled) {
    if (rowButton_) rowButton_->setEnabled(enabled);
}

void AddTextFormNode::enableVerifyCode(std::function<void()> onTap) {
    // A second call does nothing, and its onTap is dropped.
    if (!verifyItem_) addVerifyItem(std::move(onTap), color::secondary);
}
