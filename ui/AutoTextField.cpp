/*
 * Builds a form field in four steps from its type: the ground from a table, then the edit box, the
 * caption and the value from one switch each. A type takes part only in the steps that name it, so
 * members for the other parts stay null and the setters check for that. Most captions and the
 * icons start hidden or empty until a setter fills them. Adding a type means giving it a row in
 * the table and a case in each switch where it needs a part.
 */
#include "ui/AutoTextField.h"

#include <algorithm>

#include "ui/VisibleRect.h"
#include "ui/Widgets.h"

namespace {

using enum AutoTextFieldType;

constexpr float borderlessHeight = 112;
/// A side that keeps the background picture's.
constexpr float natural = 0;

/// The background and the invisible button over it. Widths are shares of the visible width.
struct Ground {
    AutoTextFieldType type;
    const char* picture;
    // Ignored for search, whose width comes from the caller.
    float width;
    bool borderless;  ///< Hidden, and of a fixed height.
    bool warns;
    // Null means that the field has no button.
    const char* buttonPicture = nullptr;
    float buttonWidth = 0;
    float buttonHeight = natural;
};

// The first row that matches a type is used. On a screen 750 wide, narrowSelect gets a ground
// about 482 wide and a button about 319 wide.
constexpr Ground grounds[] = {
    {edit, "input_bg.png", 1, false, true},
    {plainEdit, "input_bg.png", 1, false, false},
    {loginEdit, "login_input_bg.png", 1, false, true},
    {headedEdit, "input_bg.png", 1, false, true},
    {value, "input_empty_bg.png", 1, false, true, "input_empty_bg.png", 0.85f},
    {search, "text_field_bg.png", natural, false, false},
    {indentedValue, "input_empty_bg.png", 1, false, true, "input_empty_bg.png", 0.85f},
    {narrowSelect, "input_bg.png", 9.0f / 14, false, true, "text_field_bg.png", 0.425f},
    {borderlessEdit, "input_bg.png", 1, true, true},
    {halfSelect, "input_bg.png", 0.5f, false, true, "text_field_bg.png", 0.425f},
    {nameEdit, "input_bg.png", 1, true, true},
    {valueButton, "input_bg.png", 1, true, false, "text_field_bg.png", 1, borderlessHeight},
    {captionButton, "input_bg.png", 1, true, false, "text_field_bg.png", 1, borderlessHeight},
    {borderlessSelect, "input_white_bg.png", 1, true, true, "input_white_bg.png", 0.85f},
};

TextStyle mainText(float size = 28, const char* fontName = font::regular) {
    return {fontName, size, color::text};
}

TextStyle quietText(float size = 28, const char* fontName = font::standard) {
    return {fontName, size, color::secondary};
}

}  // namespace

bool AutoTextField::init(AutoTextFieldType type, float editWidth, float editX, float bgWidth) {
    type_ = type;
    // Must come first: the caption and value steps measure from the background's picture size.
    addGround(bgWidth);
    addEntry(editWidth, editX);
    addCaption(editX);
    addValue(editX);
    return true;
}

void AutoTextField::addGround(float bgWidth) {
    const auto ground = std::ranges::find(grounds, type_, &Ground::type);
    // A type without a row gets no background, warning line or button, but the later steps still
    // run.
    if (ground == std::end(grounds)) return;

    const float visible = VisibleRect::width();
    // Only search uses bgWidth, and 0 there equals natural, so the picture keeps its own width.
    addBackground(ground->picture, {type_ == search ? bgWidth : visible * ground->width,
                                    ground->borderless ? borderlessHeight : natural});
    // A borderless ground is still added though it is hidden, since the field takes its measures
    // from it.
    setTextBgVisible(!ground->borderless);
    if (ground->warns) type_ == headedEdit ? addWarningLine(28, 110) : addWarningLine(20, 80);
    if (!ground->buttonPicture) return;

    // A natural height follows the background's picture, which is why the background is added
    // before the button.
    const Size buttonSize{visible * ground->buttonWidth,
                          ground->buttonHeight == natural ? pictureSize().height : ground->buttonHeight};
    valueButton_ = ui::addButton(this, {.picture = ground->buttonPicture, .size = buttonSize, .z = -1});
    // Zero opacity takes away only the look of the button; setVisible is not used, so it stays in
    // place for taps.
    valueButton_->setOpacity(0);
}

void AutoTextField::addEntry(float editWidth, float editX) {
    const Size line{editWidth, 48};
    switch (type_) {
        case edit:
        case plainEdit:
        case borderlessEdit:
            // Here editX less a constant counts from the middle of the field, while nameEdit
            // counts from the left edge. With editX 200 in a field 750 wide, this box goes to 100
            // and the one of nameEdit to -175.
            return addEditBox(line, editX - 100, mainText(32, font::semibold), quietText(28, font::regular));
        case loginEdit: return addEditBox(line, editX - 147, {font::regular, 32, {215, 224, 243}}, quietText(32));
        case headedEdit: return addEditBox({editWidth, 60}, editX - 130, quietText(), quietText());
        case search: return addEditBox(line, editX - 130, quietText(), quietText());
        case nameEdit: return addEditBox(line, editX + left(), mainText(), mainText());
        default: return;
    }
}

void AutoTextField::addCaption(float editX) {
    const auto add = [this](const TextStyle& style, float indent) {
        leftText_ = ui::addLabel(this, " ", style, anchor::middleLeft, {left() + indent, 0});
        // Other captions stay hidden until setLeftText gives them a text.
        leftText_->setVisible(type_ == captionButton);
    };
    switch (type_) {
        case edit:
        case borderlessEdit: return add(mainText(), 0.035f * width());
        case plainEdit:
        case narrowSelect: return add(quietText(32), 52);
        case loginEdit: return add(quietText(32, font::semibold), 0.085f * width());
        case value: return add(mainText(), 26);
        case indentedValue:
        case borderlessSelect: return add(mainText(28, font::standard), 26);
        case headedEdit:
            add(quietText(40), pictureSize().width - 15);
            leftText_->setAnchor(anchor::bottomLeft);
            leftText_->setAlignment(HAlign::left, VAlign::bottom);
            // The area is two lines high, measured from the label while it still holds its single
            // blank line; the height is read before the new area applies.
            leftText_->setTextArea({0.85 * width(), 2 * leftText_->height()});
            return leftText_->setY(height() / 2 + 40);
        case search:
            add(quietText(32), pictureSize().width / 2 - 15);
            // The icon and the caption share one place, so setLeftText and setLeftIcon each hide
            // the other.
            leftIcon_ = ui::addImage(this, "", anchor::middleLeft, leftText_->position());
            return leftIcon_->setVisible(false);
        case captionButton:
            add(mainText(), editX);
            // Only captionButton gets a right icon here; for other types the right icon setters
            // have nothing to change.
            rightIcon_ = ui::addImage(this, "", anchor::middleRight, {right() - 26, 0});
            return;
        default: return;
    }
}

void AutoTextField::addValue(float editX) {
    const auto add = [this](const TextStyle& style, Vec2 anchor, float indent) {
        valueLabel_ = ui::addLabel(this, " ", style, anchor, {left() + indent, 0});
    };
    const float picture = pictureSize().width;
    switch (type_) {
        case value: return add(mainText(32), anchor::middle, picture / 2 + editX);
        case indentedValue:
        // With a picture 750 wide and editX 10, the value starts 150 + 66 + 10 = 226 from the left
        // edge.
        case borderlessSelect: return add(quietText(28, font::regular), anchor::middleLeft, picture / 5 + 66 + editX);
        case narrowSelect: return add(mainText(), anchor::middleLeft, picture / 4);
        case halfSelect: return add(mainText(), anchor::middle, width() / 2);
        case valueButton: return add(mainText(), anchor::middleLeft, editX);
        default: return;
    }
}

TextStyle AutoTextField::valueStyle(bool muted) const {
    return muted ? quietText(28, font::regular) : mainText(32, font::semibold);
}

void AutoTextField::setLeftText(const std::string& text) {
    if (leftIcon_) leftIcon_->setVisible(false);
    if (!leftText_) return;
    leftText_->setText(text);
    leftText_->setVisible(true);
}

void AutoTextField::setLeftIcon(const std::string& picture) {
    if (leftText_) leftText_->setVisible(false);
    // The result of setPicture decides the visibility, so a picture that fails to load leaves the
    // icon hidden. The caption is hidden by then in either case.
    if (leftIcon_) leftIcon_->setVisible(leftIcon_->setPicture(picture));
}

void AutoTextField::setRightIcon(const std::string& picture) {
    // A failed picture leaves the icon's visibility as it was.
    if (rightIcon_ && rightIcon_->setPicture(picture)) rightIcon_->setVisible(true);
}

void AutoTextField::setRightIconVisible(bool visible) {
    if (rightIcon_) rightIcon_->setVisible(visible);
}

void AutoTextField::enableVerifyCode(std::function<void()> onTap) {
    // Later calls return here, so the first onTap stays in use and no second backdrop is added.
    if (verifyItem_) return;
    // A borderlessEdit field has no backdrop behind the item, so the item takes the darker text
    // colour instead of white.
    const bool onBackdrop = type_ != borderlessEdit;
    addVerifyItem(std::move(onTap), onBackdrop ? color::white : color::secondary);
    verifyItem_->setVisible(false);
    if (!onBackdrop) return;
    // Placed from the item's own position, so the item must be added first.
    ui::addImage(this, "verfy_bg.png", anchor::middleRight, verifyItem_->position() + Vec2(60, 0));
    verifyItem_->setColor(color::white);
}
