#pragma once

#include <functional>
#include <string>

#include "ui/CodeCountdown.h"
#include "ui/Look.h"

/// The layout of an `AutoTextField` or an `AddTextFormNode`. The first three serve both, each in its own way.
enum class AutoTextFieldType {
    edit = 1,           ///< caption, edit box and warning line
    value = 5,          ///< caption and value: centred in a field, at the right in a row
    indentedValue = 7,  ///< caption and a left-aligned value

    // Input fields
    plainEdit = 2,     ///< no warning line
    loginEdit = 3,     ///< light text on a dark ground
    headedEdit = 4,    ///< the caption stands above
    search = 6,        ///< an icon and an edit box, of any width
    narrowSelect = 8,  ///< caption and value on nine fourteenths of the width
    borderlessEdit = 9,
    halfSelect = 10,        ///< a centred value on half of the width
    nameEdit = 11,          ///< only an edit box
    valueButton = 12,       ///< only a value
    captionButton = 13,     ///< a caption and an icon at the right
    borderlessSelect = 20,  ///< caption and value

    // Form rows
    caption = 14,
    label = 21,  ///< the same as `caption`
    greenCaption = 22,
    richValue = 23,    ///< caption and a value in two colours
    headerArrow = 30,  ///< a caption at the top of a tall row, with an arrow and a button
    headerValue = 31,  ///< the same with a value in their place
};

/// What input fields and form rows share. Both are centred on their origin, so they go into a list row at its centre.
///
/// An operation on a part that the layout lacks does nothing, and a missing text is "".
class FormField : public Panel {
public:
    enum class InputFlag { password, plain };

    void onExit() override;

    // The edit box

    EditBox* getEditBoxObject() const { return editBox_; }
    std::string getEditTextValue() const { return editBox_ ? editBox_->text() : ""; }
    void setEditTextValue(const std::string& text);
    void setPlaceHolder(const std::string& text);
    void setPlaceHolderWithLanguageID(int id);
    void setDelegate(engine::EditBoxDelegate* delegate);
    void setEditTag(int tag);
    void setEditEnabled(bool enabled);
    void openKeyboard();
    void setInputFlag(InputFlag flag);
    void setInputMode(EditBox::InputMode mode);
    void setReturnType(EditBox::ReturnKey key);
    void setMaxLength(int length);
    /// No effect: the limit comes from `setMaxLength`.
    void setMaxLengthEnabled(bool) {}
    void setAdditionalKerning(float spacing);

    // Caption, value and warning line

    Label* getLeftText() const { return leftText_; }
    virtual void setLeftText(const std::string& text) = 0;
    void setLeftTextWithLanguageID(int id);
    /// Unless it keeps its position, the value moves behind the caption.
    void setValue(const std::string& text, bool keepPosition, bool muted);
    std::string getTextValue() const { return valueLabel_ ? valueLabel_->text() : ""; }
    void setTextValueColor(Color color);
    void setValueVisible(bool visible);
    /// For the invisible button of a field whose value is picked.
    void setValueCallback(const std::string& name, TouchCallback callback);
    void setTextBgVisible(bool visible);
    /// "" hides the line.
    void setWarningText(const std::string& text);
    void setWarningTextWithLanguageID(int id);
    /// For a list without gaps, whose next row would cover a line below the field.
    void keepWarningInside();

    // Extras at the right

    /// The button is named "DeleteTextBtn".
    void enableDeleteTextBtn(const std::string& picture, int tag, TouchCallback callback);
    void setDeleteBtnVisible(bool visible);
    /// The button is named "QRCode".
    void enableQRCode(const std::string& picture, TouchCallback callback);
    void enableModifyPassword(std::function<void()> onTap);

    // The item that asks for a verification code

    void setSendSMSVisible(bool visible);
    bool getSendSMSVisible() const { return verifyItem_ && verifyItem_->isVisible(); }
    /// Whether a code may be asked for.
    bool menuItemState() const { return countdown_.isReady(); }
    /// No effect: only the countdown locks the item.
    void lockVerifyCode(bool) {}
    void setMaxTime(int seconds) { countdown_.setMaxTime(seconds); }
    void startCountdown() { countdown_.start(); }
    void overCountdown() { countdown_.finish(); }

protected:
    virtual TextStyle valueStyle(bool muted) const = 0;

    /// Gives the field its size. A side of 0 keeps the picture's.
    void addBackground(const std::string& picture, Size size);
    void addEditBox(Size size, float x, const TextStyle& text, const TextStyle& placeholder);
    void addWarningLine(float fontSize, float indent);
    void addVerifyItem(std::function<void()> onTap, Color counting);
    /// Of the background, before it was stretched.
    Size pictureSize() const { return background_ ? background_->pictureSize() : Size(); }
    float left() const { return -width() / 2; }
    float right() const { return width() / 2; }

    Label* leftText_ = nullptr;
    Label* valueLabel_ = nullptr;
    Label* verifyItem_ = nullptr;
    ImageView* leftIcon_ = nullptr;
    ImageView* rightIcon_ = nullptr;
    Button* valueButton_ = nullptr;

private:
    void placeValueAfterCaption();

    ImageView* background_ = nullptr;
    EditBox* editBox_ = nullptr;
    Color editColor_;
    Label* warning_ = nullptr;
    Label* modifyPasswordItem_ = nullptr;
    Button* deleteButton_ = nullptr;
    CodeCountdown countdown_;
};
