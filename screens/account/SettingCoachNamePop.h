#pragma once

#include "ui/ValueEditorLayer.h"

/// Edits the user's nickname or a shop's name.
class SettingCoachNamePop : public ValueEditorLayer, public engine::EditBoxDelegate {
public:
    static const LayerPop number;
    static SettingCoachNamePop* create() { return engine::create<SettingCoachNamePop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    void editBoxTextChanged(EditBox* box, const std::string& text) override;

    enum class Type { none = 0, nickname = 1, shopName = 2 };
    /// The notification is posted after saving; for a shop it carries "shop id|name".
    void setEditType(int shopId, Type type, const std::string& value, const std::string& placeholder,
                     const std::string& notification, const std::string& title);

private:
    void addField();
    void save() override;
    void saveNickname();
    void saveShopName();

    int shopId_ = 0;
    Type type_ = Type::none;
    std::string notification_;
    AutoTextField* field_ = nullptr;
};
