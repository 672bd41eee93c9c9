#pragma once

#include <string>

#include "model/Modules.h"
#include "platform/engine/Downloader.h"
#include "ui/Look.h"

/// What the cells of a module have in common: the module that they stand for, and whom to tell of a tap.
class ModuleSprite : public Sprite {
public:
    ModuleId getModuleId() const { return moduleId_; }
    void setModuleId(ModuleId id) { moduleId_ = id; }
    ModuleType getModuleType() const { return moduleType_; }
    void setModuleType(ModuleType type) { moduleType_ = type; }
    const std::string& getModuleValue() const { return value_; }
    void setModuleValue(const std::string& value) { value_ = value; }
    virtual void setIconUrl(const std::string& url) { iconUrl_ = url; }
    /// The name becomes the node's.
    void setCallback(const std::string& name, TouchCallback callback);
    virtual void clearAllData();

protected:
    static constexpr char blankIcon[] = "sdk_empty.png";

    std::string iconUrl_;
    TouchCallback callback_;

private:
    ModuleId moduleId_ = ModuleId_none;
    ModuleType moduleType_ = ModuleType_none;
    std::string value_;
};

/// A module's icon over its title, with a count or a "new" flag at its corner.
class ModuleCellNode : public ModuleSprite {
public:
    static ModuleCellNode* create() { return engine::create<ModuleCellNode>(); }
    ModuleCellNode();
    bool init() override;

    void setTitleText(const std::string& text) { title_->setText(text); }
    /// The badge shows only a count above 0.
    void setNewValue(int count);
    void visibleNewFlag(bool visible) { newFlag_->setVisible(visible); }
    /// The URL without its ending "_select.png". An icon that is not on the device is downloaded.
    void setIconUrl(const std::string& url) override;
    void clearAllData() override;

protected:
    TouchClaim onTouchBegan(const Touch& touch) override;
    void onTouchContinued(TouchPhase phase, const Touch& touch) override;

private:
    bool showIcon(const std::string& file);
    void updateModuleCell();
    bool isHit(const Touch& touch) const;

    ImageView* newFlag_ = nullptr;
    ImageView* badge_ = nullptr;
    Label* count_ = nullptr;
    Label* title_ = nullptr;
    /// Its callbacks end with it, so none outlives the cell.
    engine::Downloader downloader_;
};
