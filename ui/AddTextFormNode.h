#pragma once

#include "ui/AvatarNode.h"
#include "ui/FormField.h"

/// The full-width row of detail and form screens: a caption between two hairlines and, by its type, an edit box or a
/// value. Icons, an avatar and a button over the row are made on first use.
class AddTextFormNode : public FormField {
public:
    /// `editX` is the distance of the edit box, or of an indented value, from the row's left edge.
    static AddTextFormNode* create(AutoTextFieldType type, float editWidth, float editX, float width, float height) {
        return engine::create<AddTextFormNode>(type, editWidth, editX, width, height);
    }
    using FormField::init;
    bool init(AutoTextFieldType type, float editWidth, float editX, float width, float height);

    void setLeftText(const std::string& text) override;
    void setLeftIcon(const std::string& picture);
    void setLeftIconVisible(bool visible);

    void setTextValueSize(float size);
    void setRightTextPosX(float x);
    /// Keeps a long value at the right end clear of the caption.
    void shrinkValueToCaption();
    /// A figure and its unit.
    void setRichTextValue(const std::string& first, const std::string& second);
    /// A battery level, green when it is good and red otherwise.
    void setRichTextElectric(const std::string& first, const std::string& second, bool good);

    /// The first icon moves the value and the avatar aside.
    void setRightIcon(const std::string& picture);
    void setRightIconState(bool on);
    void setRightIconVisible(bool visible);
    void setTextFormAvatar(int studentId, const std::string& avatarUrl, AvatarKind kind);

    void setTextFormButton(const std::string& name, TouchCallback callback);
    void setButtonEnable(bool enabled);

    /// Once.
    void enableVerifyCode(std::function<void()> onTap);

protected:
    TextStyle valueStyle(bool muted) const override;

private:
    void addCaption(AutoTextFieldType type);
    void addParts(AutoTextFieldType type, float editWidth, float editX);
    /// Null when the picture cannot be loaded. `inwards` is 1 from the left edge and -1 from the right.
    ImageView* addIcon(const std::string& picture, float edge, float inwards);
    void placeCaptionAfterIcon(float gap);
    void showRichText(const std::string& first, Color firstColor, const std::string& second);

    AvatarNode* avatar_ = nullptr;
    Button* rowButton_ = nullptr;
    StyledText* richText_ = nullptr;
};
