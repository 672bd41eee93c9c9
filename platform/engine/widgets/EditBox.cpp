/*
 * Edits one line of text held as code points, so that the caret and the counts are in characters
 * rather than bytes. Typing, replacing and deleting go through one editing step, which filters,
 * limits, moves the caret, ends the composition and tells the delegate. Changes to the text or its
 * look typeset the line again, which also scrolls it to keep the caret of the focused box in view.
 * One file-wide pointer names the focused box, and the end of editing, leaving the scene and
 * destruction clear it.
 */
#include "platform/engine/widgets/EditBox.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Utf8.h"
#include "platform/engine/render/Renderer.h"

namespace engine {
namespace {

constexpr float caretWidth = 2;
constexpr char32_t passwordDot = U'●';

// Does not own the box, so a box must clear it before it goes.
EditBox* focusedBox = nullptr;

/// Control characters, those from U+0080 to U+009F among them, and the marks that turn the direction of what follows or
/// hide it: a typed name with them shows the others something else than its letters.
bool isTypedAway(char32_t character) {
    return character < U' ' || (character >= 0x7f && character <= 0x9f) || character == 0x061c || character == 0x200e ||
           character == 0x200f || (character >= 0x202a && character <= 0x202e) ||
           (character >= 0x2066 && character <= 0x2069);
}

}  // namespace

EditBox* EditBox::create(Size size, const TextStyle& style) {
    auto* box = make<EditBox>();
    box->setTouchEnabled(true);
    box->setSize(size);
    box->setStyle(style);
    return box;
}

EditBox* EditBox::focused() {
    return focusedBox;
}

EditBox::~EditBox() {
    if (focusedBox == this) focusedBox = nullptr;
}

std::string EditBox::text() const {
    return utf8::encode(text_);
}

// Takes the text whole: the length limit holds only for edits. A pending composition is dropped,
// since the caret it stood at has moved.
void EditBox::setText(const std::string& text) {
    text_ = utf8::decode(text);
    caret_ = text_.size();
    composition_.clear();
    typeset();
}

void EditBox::setStyle(const TextStyle& style) {
    style_ = style;
    typeset();
}

void EditBox::setLetterSpacing(float spacing) {
    letterSpacing_ = spacing;
    typeset();
}

void EditBox::setAlignment(HAlign alignment) {
    alignment_ = alignment;
    typeset();
}

void EditBox::setPlaceholder(const std::string& text) {
    placeholder_ = text;
    invalidate();
}

void EditBox::setPlaceholderStyle(const TextStyle& style) {
    placeholderStyle_ = style;
    invalidate();
}

void EditBox::setPassword(bool password) {
    password_ = password;
    typeset();
}

// Editing

void EditBox::beginEditing() {
    if (focusedBox == this || !isEnabled()) return;
    // The delegates called below may let go of the last other reference to this box.
    const RefPtr<EditBox> alive(this);
    // The former box ends first, so its delegate hears the end before this one hears the
    // beginning.
    if (focusedBox) focusedBox->endEditing();
    focusedBox = this;
    caret_ = text_.size();
    typeset();
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
    if (focusedBox != this) return;
    const RefPtr<EditBox> alive(this);
    // Cleared before the calls below, so that a delegate that calls endEditing() again returns at
    // once.
    focusedBox = nullptr;
    setComposition("");
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
    // Tested anew, because the call before may have taken the delegate away.
    if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::onExit() {
    Widget::onExit();
    // The delegate is leaving with the box, so it hears nothing.
    if (focusedBox == this) focusedBox = nullptr;
}

void EditBox::handleTouch(TouchPhase phase, const Touch& touch) {
    const bool tapped = phase == TouchPhase::ended && !wasTakenOver() && isHit(touch.location);
    if (!tapped) return;
    if (focusedBox != this) return beginEditing();

    // Moves the caret on while the tap lies right of the middle of the next character. With edges
    // at 0, 10 and 30 and x = 18, 0 + 10 < 36 steps to 1, but 10 + 30 < 36 fails, so the caret
    // stays at 1.
    const float x = pointFromScene(touch.location).x - textX_;
    caret_ = 0;
    while (caret_ < text_.size() && offsetOf(caret_) + offsetOf(caret_ + 1) < 2 * x) ++caret_;
    typeset();
}

void EditBox::insertText(const std::string& text) {
    edit(caret_, 0, text);
}

void EditBox::replaceText(const std::string& text) {
    edit(0, text_.size(), text);
}

void EditBox::setComposition(const std::string& text) {
    composition_ = utf8::decode(text);
    typeset();
}

void EditBox::pressKey(Key key) {
    switch (key) {
        // The editing keys return early, since edit() typesets through setComposition(). Erasing
        // at the end of the text removes nothing.
        case Key::backspace: return caret_ > 0 ? edit(caret_ - 1, 1, "") : void();
        case Key::erase: return edit(caret_, 1, "");
        // Subtracts a bool, 0 or 1, so the unsigned caret cannot wrap below zero.
        case Key::left: caret_ -= caret_ > 0; break;
        case Key::right: caret_ += caret_ < text_.size(); break;
        case Key::home: caret_ = 0; break;
        case Key::end: caret_ = text_.size(); break;
    }
    typeset();
}

// Replaces `count` characters at `from`, which must not lie beyond the end of the text.
void EditBox::edit(std::size_t from, std::size_t count, const std::string& insertion) {
    std::u32string inserted = utf8::decode(insertion);
    std::erase_if(inserted, isTypedAway);
    const std::u32string before = text_;
    text_.erase(from, count);
    // Room is counted after the erasure, so typing over a selection can reuse its space. With a
    // limit of 5 and 4 characters left, "abc" enters as "a"; a text already over the limit takes
    // nothing more.
    if (maxLength_ > 0) inserted = inserted.substr(0, maxLength_ - std::min<std::size_t>(maxLength_, text_.size()));
    text_.insert(from, inserted);
    caret_ = from + inserted.size();
    setComposition("");

    const RefPtr<EditBox> alive(this);
    // Compares whole texts, so replacing a text by itself reports nothing.
    if (delegate_ && text_ != before) delegate_->editBoxTextChanged(this, text());
}

// Showing

std::u32string EditBox::displayed() const {
    std::u32string shown = text_;
    shown.insert(caret_, composition_);
    // Hides the composition too, one dot for each code point.
    if (password_) shown.assign(shown.size(), passwordDot);
    return shown;
}

std::string EditBox::shownText() const {
    const std::u32string shown = displayed();
    return shown.empty() ? placeholder_ : utf8::encode(shown);
}

TextBlock EditBox::blockOf(std::size_t characters) const {
    TextStyle style = style_;
    // The dot of a Chinese font is a whole character wide.
    if (password_) style.size *= 0.6f;
    // Measures a prefix in the same style and spacing as the whole line, so that caret offsets
    // match the glyphs drawn.
    return TextBlock(utf8::encode(displayed().substr(0, characters)), style, {0, letterSpacing_ + (password_ ? 3 : 0)});
}

void EditBox::typeset() {
    block_ = blockOf(std::u32string::npos);
    // The caret's width is kept free, so that it still shows behind the last character.
    const float spare = width() - caretWidth - block_.size().width;
    if (spare >= 0) {
        textX_ = alignment_ == HAlign::left ? 0 : alignment_ == HAlign::center ? spare / 2 : spare;
    } else if (focusedBox == this) {
        const float caret = offsetOf(caret_ + composition_.size());
        // Scrolls no further than the caret needs. In a box 200 wide with a text of 300, spare is
        // -102: a caret at 300 gives -102, and moving it back to 50 then gives -50, which puts it
        // at the left edge.
        textX_ = std::min({std::max({textX_, spare, -caret}), 0.0f, width() - caretWidth - caret});
    } else {
        textX_ = 0;
    }
    invalidate();
}

void EditBox::draw(Renderer& renderer) {
    const Renderer::Clipped clipped(renderer, {{}, size()});
    if (text_.empty() && composition_.empty()) {
        TextBlock(placeholder_, placeholderStyle_)
            .draw(renderer, {{}, size()}, alignment_, VAlign::center, placeholderStyle_.color);
    }
    block_.draw(renderer, {{textX_, 0}, size()}, HAlign::left, VAlign::center, style_.color);
    if (focusedBox != this) return;

    const float caretHeight = style_.size * 1.15f;
    const float bottom = (height() - caretHeight) / 2;
    const float from = textX_ + offsetOf(caret_);
    const float to = textX_ + offsetOf(caret_ + composition_.size());
    // Underlines the composition; without one, both ends coincide and the line has no width. The
    // caret stands behind the composition, at `to`.
    renderer.fill({from, bottom, to - from, 1}, style_.color);
    renderer.fill({to, bottom, caretWidth, caretHeight}, style_.color);
}

}  // namespace engine
