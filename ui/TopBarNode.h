#pragma once

#include <string>

#include "ui/BaseNode.h"

class AutoTextField;

/// The navigation bar of a screen. Its x runs across the visible width, and y = 0 is its centre line.
///
/// A setter replaces the element made before in its place; an operation on a missing element does nothing.
class TopBarNode : public BaseNode {
public:
    /// The names by which a callback tells the buttons apart.
    static constexpr char leftButtonName[] = "LeftButton";
    static constexpr char rightButtonName[] = "RightButton";
    static constexpr char middleButtonName[] = "MiddleButton";
    static constexpr char searchButtonName[] = "SearchButton";
    static constexpr char dateButtonName[] = "datebtn";
    static constexpr char listButtonName[] = "listbtn";

    static TopBarNode* create() { return engine::create<TopBarNode>(); }
    bool init() override;

    // The middle

    void setTitleTextInfo(const std::string& text, Color color);
    /// A title with a down arrow; one that is too wide is cut short.
    void setTitleTextButton(const std::string& text, Color color, TouchCallback callback);
    /// The search field and button take the room that the side buttons have left at this moment.
    AutoTextField* enableSearchTextField(const std::string& iconPicture, int placeholderLanguageId,
                                         engine::EditBoxDelegate* delegate);
    void enableSearchButton(const std::string& /*text*/, const std::string& title, Color color, TouchCallback callback);
    bool getMiddleSpriteSpin() const { return middleSpriteSpin_; }
    void setMiddleSpriteSpin(bool spin) { middleSpriteSpin_ = spin; }

    // The sides

    void setLeftTextButton(const std::string& text, Color color, TouchCallback callback);
    void setRightTextButton(const std::string& text, Color color, TouchCallback callback);
    void setLeftImageButton(const std::string& picture, TouchCallback callback);
    void setRightImageButton(const std::string& picture, TouchCallback callback);
    void setLeftAvatarButton(const std::string& picture, TouchCallback callback);

    void setLeftButtonVisible(bool visible);
    void setRightButtonVisible(bool visible);
    void setLeftBtnEnabled(bool enabled);
    void setRightBtnEnabled(bool enabled);
    /// Only the low 8 bits count.
    void setLeftBtnOpacity(int opacity);
    void setRightBtnOpacity(int opacity);
    void setLeftBtnTexture(const std::string& picture);
    void setRightBtnTexture(const std::string& picture);

    // The pair of toggles at the right edge; the date toggle is made first

    void setRightBtnWithDate(const std::string& text, Color color, TouchCallback callback);
    void setRightBtnWithList(const std::string& text, Color color, TouchCallback callback);
    void setDateBtnState(bool on) { dateToggle_.setState(on); }
    void setListBtnState(bool on) { listToggle_.setState(on); }
    void setBtnNodeVisible(bool visible) { toggleHolder_->setVisible(visible); }

private:
    struct Toggle {
        Button* button = nullptr;
        ImageView* underline = nullptr;

        void setState(bool on);
    };

    void replaceLeftButton(const std::string& picture, TouchCallback callback);
    void replaceRightButton(const std::string& picture, TouchCallback callback);
    void replaceToggle(Toggle& toggle, const char* name, const std::string& text, Color color, TouchCallback callback);
    float searchWidth() const;

    Label* titleLabel_ = nullptr;
    Button* leftButton_ = nullptr;
    Button* middleButton_ = nullptr;  ///< The title button or the search button.
    Button* rightButton_ = nullptr;
    Sprite* leftAvatar_ = nullptr;
    AutoTextField* searchField_ = nullptr;
    Node* toggleHolder_ = nullptr;
    Toggle dateToggle_;
    Toggle listToggle_;
    bool middleSpriteSpin_ = false;
};
