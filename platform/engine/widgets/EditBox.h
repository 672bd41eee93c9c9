#pragma once

#include "platform/engine/TextBlock.h"
#include "platform/engine/widgets/Widget.h"

namespace engine {

class EditBox;

/// Hears what the user does in an edit box. Text set from code reports nothing.
class EditBoxDelegate {
public:
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    /// Follows every end of editing, by the done key or by a tap elsewhere.
    virtual void editBoxReturn(EditBox*) {}

protected:
    ~EditBoxDelegate() = default;
};

/// One line of text entry on a transparent ground, anchored at its middle. A tap gives it the keyboard.
class EditBox : public Widget {
public:
    /// Hints for an on-screen keyboard. None of them filters characters.
    enum class InputMode { any = 0, singleLine = 6, digits = 8 };
    enum class ReturnKey { standard = 0, done = 1, search = 3 };
    enum class Key { backspace, erase, left, right, home, end };

    static EditBox* create(Size size, const TextStyle& style = {});
    /// The box that has the keyboard, or null.
    static EditBox* focused();
    ~EditBox() override;

    std::string text() const;
    void setText(const std::string& text);
    void setStyle(const TextStyle& style);
    void setLetterSpacing(float spacing);
    void setAlignment(HAlign alignment);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& text);
    void setPlaceholderStyle(const TextStyle& style);
    /// In characters, for what the user enters; 0 or less is no limit.
    void setMaxLength(int length) { maxLength_ = length; }
    void setPassword(bool password);
    InputMode inputMode() const { return inputMode_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    ReturnKey returnKey() const { return returnKey_; }
    void setReturnKey(ReturnKey key) { returnKey_ = key; }
    /// Not owned; usually the screen that holds the box.
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }

    void beginEditing();
    void endEditing();

    // The keyboard

    /// At the caret. Line breaks and other control characters are dropped.
    void insertText(const std::string& text);
    /// As if the user had selected everything and typed over it.
    void replaceText(const std::string& text);
    /// What an input method has not committed yet; it shows underlined at the caret.
    void setComposition(const std::string& text);
    bool isComposing() const { return !composition_.empty(); }
    void pressKey(Key key);

    /// The placeholder of an empty box, and dots for a password.
    std::string shownText() const override;
    void onExit() override;

protected:
    void draw(Renderer& renderer) override;
    void handleTouch(TouchPhase phase, const Touch& touch) override;
    void onSizeChanged() override { typeset(); }

private:
    std::u32string displayed() const;
    TextBlock blockOf(std::size_t characters) const;
    float offsetOf(std::size_t characters) const { return blockOf(characters).size().width; }
    void edit(std::size_t from, std::size_t count, const std::string& insertion);
    void typeset();

    std::u32string text_;
    std::u32string composition_;
    std::size_t caret_ = 0;
    std::string placeholder_;
    TextStyle style_;
    TextStyle placeholderStyle_{{}, 28, {160, 160, 160}};
    float letterSpacing_ = 0;
    HAlign alignment_ = HAlign::left;
    int maxLength_ = 0;
    bool password_ = false;
    InputMode inputMode_ = InputMode::singleLine;
    ReturnKey returnKey_ = ReturnKey::standard;
    EditBoxDelegate* delegate_ = nullptr;
    TextBlock block_;
    float textX_ = 0;  ///< Where the text starts; negative once it has scrolled to keep the caret in view.
};

}  // namespace engine
