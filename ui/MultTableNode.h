#pragma once

#include <string>
#include <vector>

#include "base/ZRRef.h"
#include "ui/RowNode.h"

/// One tab of a `MultTableNode`.
struct MultItem {
    int id = 0;  ///< The tag of its button.
    Size size;
    std::string name;
};

/// A strip of tabs across the top of a list. It is given its size, touch name and callback before its items.
class MultTableNode : public RowNode, public zr::ZRRef {
public:
    using RowNode::release, RowNode::retain;

    struct Tab {
        int id = 0;
        std::string title;
    };
    static constexpr char tabName[] = "select_table";

    static MultTableNode* create() { return RowNode::create<MultTableNode>(""); }
    /// A finished strip of equal tabs, named `tabName`, of which the first is selected.
    static MultTableNode* create(Size size, const std::vector<Tab>& tabs, TouchCallback callback);
    void initContentView() override {}

    /// The name of every tab's button.
    void setMultTouchName(std::string name) { touchName_ = std::move(name); }
    /// Hears of a tap on any tab but the selected one; the sender's tag is the item's id.
    void addButtonTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
    void setMultItemList(const std::vector<MultItem>& items, int selectedId);
    /// Null only deselects.
    void selectedButton(Button* tab);

    void willDestorty();
    void removeChild(Node* child) override;

private:
    Button* addTab(const MultItem& item, float x);
    void touchEvent(Node* sender, TouchPhase phase);

    TouchCallback callback_;
    std::string touchName_;
    Button* selectedTab_ = nullptr;
};
