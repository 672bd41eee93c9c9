/*
 * Holds the parts that a field may have, and the operations on them. Subclasses compose a layout
 * with the protected add methods; a part that was not added stays null, which the setters of edit
 * box, value text and warning line check first. Positions count from the middle of the field. The
 * background has to come before the warning line and the extras at the right, because it gives the
 * sizes by which they are placed.
 */
#include "ui/FormField.h"

#include "app/Text.h"
#include "base/LanguageCfg.h"
#include "ui/Widgets.h"

namespace {

std::string languageText(int id, bool escapes = false) {
    return LanguageCfg::GetInstance()->getLanguageStringForID(id, 0, escapes);
}

}  // namespace

void FormField::onExit() {
    Panel::onExit();
    // Halts instead of finishing, so the item keeps its text and its locked state; overCountdown
    // makes it ready again.
    countdown_.halt();
}

void FormField::addBackground(const std::string& picture, Size size) {
    background_ = ui::addStretchedImage(this, picture, size, anchor::middle, {}, -1);
    // Read back from the image, because a side given as 0 is filled in from the picture.
    setSize(background_->size());
}

void FormField::setTextBgVisible(bool visible) {
    if (background_) background_->setOpacity(visible ? 255 : 0);
}

// The edit box

void FormField::addEditBox(Size size, float x, const TextStyle& text, const TextStyle& placeholder) {
    editBox_ = ui::place(this, EditBox::create(size, text), {x, 0});
    editBox_->setAnchor(anchor::middleLeft);
    editBox_->setPlaceholderStyle(placeholder);
    // Kept for setAdditionalKerning, which replaces the whole style and needs the colour again.
    editColor_ = text.color;
}

void FormField::setEditTextValue(const std::string& text) {
    if (editBox_) editBox_->setText(text);
}

void FormField::setPlaceHolder(const std::string& text) {
    if (editBox_) editBox_->setPlaceholder(text);
}

void FormField::setPlaceHolderWithLanguageID(int id) {
    setPlaceHolder(languageText(id));
}

void FormField::setDelegate(engine::EditBoxDelegate* delegate) {
    if (editBox_) editBox_->setDelegate(delegate);
}

void FormField::setEditTag(int tag) {
    if (editBox_) editBox_->setTag(tag);
}

void FormField::setEditEnabled(bool enabled) {
    if (editBox_) editBox_->setEnabled(enabled);
}

void FormField::openKeyboard() {
    if (editBox_) editBox_->beginEditing();
}

void FormField::setInputFlag(InputFlag flag) {
    if (editBox_) editBox_->setPassword(flag == InputFlag::password);
}

void FormField::setInputMode(EditBox::InputMode mode) {
    if (editBox_) editBox_->setInputMode(mode);
}

void FormField::setReturnType(EditBox::ReturnKey key) {
    if (editBox_) editBox_->setReturnKey(key);
}

void FormField::setMaxLength(int length) {
    if (editBox_) editBox_->setMaxLength(length);
}

void FormField::setAdditionalKerning(float spacing) {
    if (!editBox_) return;
    // Font and size become regular and 28, whatever addEditBox was given; only the colour carries
    // over.
    editBox_->setStyle({font::regular, 28, editColor_});
    editBox_->setLetterSpacing(spacing);
}

// Caption, value and warning line

void FormField::setLeftTextWithLanguageID(int id) {
    setLeftText(languageText(id, true));
}

void FormField::setValue(const std::string& text, bool keepPosition, bool muted) {
    if (!valueLabel_) return;
    valueLabel_->setText(text);
    // The style brings its own colour, so setTextValueColor has to come after setValue to last.
    valueLabel_->setStyle(valueStyle(muted));
    if (!keepPosition) placeValueAfterCaption();
}

// The first visible one of caption text and caption icon decides, the text before the icon. A
// caption at x -300 and 100 wide puts the value at -170. A caption of width 0 gives the value its
// own place, without the gap of 30. If neither is visible, the value stays where it is. The caller
// has checked valueLabel_.
void FormField::placeValueAfterCaption() {
    for (const Node* caption : std::initializer_list<const Node*>{leftText_, leftIcon_}) {
        if (!caption || !caption->isVisible()) continue;
        return valueLabel_->setPosition(caption->position() +
                                        Vec2(caption->width() == 0 ? 0 : caption->width() + 30, 0));
    }
}

void FormField::setTextValueColor(Color color) {
    if (valueLabel_) valueLabel_->setColor(color);
}

void FormField::setValueVisible(bool visible) {
    if (valueLabel_) valueLabel_->setVisible(visible);
}

void FormField::setValueCallback(const std::string& name, TouchCallback callback) {
    ui::bind(valueButton_, name, std::move(callback));
}

void FormField::addWarningLine(float fontSize, float indent) {
    warning_ = ui::addLabel(this, "", {font::standard, fontSize, color::warning}, anchor::middleLeft, {});
    // The line hangs 5 below the field: with a field 100 high and a line of 30, its middle is at
    // -50 - 15 - 5 = -70.
    warning_->setPosition({left() + indent, -height() / 2 - warning_->height() / 2 - 5});
    warning_->setVisible(false);
    // As a child of the label it moves and hides with the text. Its middle is one icon width left
    // of the text, which leaves half that width as a gap.
    auto* icon = ui::addImage(warning_, "warning_icon.png", anchor::middle, {});
    icon->setPosition({-icon->width(), icon->height() / 2 + 2});
}

void FormField::setWarningText(const std::string& text) {
    if (!warning_) return;
    warning_->setText(text);
    warning_->setVisible(!text.empty());
}

void FormField::setWarningTextWithLanguageID(int id) {
    setWarningText(languageText(id));
}

void FormField::keepWarningInside() {
    if (warning_) warning_->setY((warning_->height() - height()) / 2 + 4);
}

// Extras

void FormField::enableDeleteTextBtn(const std::string& picture, int tag, TouchCallback callback) {
    // Stands 26 inside the right edge of the unstretched picture, so a field stretched wider has
    // more room beside it.
    deleteButton_ = ui::addButton(this,
                                  {.name = "DeleteTextBtn",
                                   .picture = picture,
                                   .anchor = anchor::middleRight,
                                   .position = {pictureSize().width / 2 - 26, 0}},
                                  std::move(callback));
    deleteButton_->setTag(tag);
}

void FormField::setDeleteBtnVisible(bool visible) {
    if (deleteButton_) deleteButton_->setVisible(visible);
}

void FormField::enableQRCode(const std::string& picture, TouchCallback callback) {
    ui::addButton(this, {.name = "QRCode", .picture = picture, .position = {right() - pictureSize().width - 15, 0}},
                  std::move(callback));
}

void FormField::enableModifyPassword(std::function<void()> onTap) {
    // A second call keeps the first item together with its callback and drops the new one.
    if (modifyPasswordItem_) return;
    modifyPasswordItem_ = ui::addLabel(this, tr(Text::changePassword), style::plainBodyWarning, anchor::middle,
                                       {right() - pictureSize().width - 10, 0});
    modifyPasswordItem_->onTap(std::move(onTap));
}

void FormField::addVerifyItem(std::function<void()> onTap, Color counting) {
    verifyItem_ = ui::addLabel(this, CodeCountdown::requestText, {font::semibold, 32, color::accent},
                               anchor::middleRight, {width() - pictureSize().width / 2 - 26, 0}, 1);
    verifyItem_->onTap(std::move(onTap));
    // The item is both the control that is locked and the label that counts. No ready colour is
    // passed, so it stays in the counting colour afterwards.
    countdown_.attach(verifyItem_, verifyItem_, counting);
}

void FormField::setSendSMSVisible(bool visible) {
    if (verifyItem_) verifyItem_->setVisible(visible);
}
