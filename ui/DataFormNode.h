#pragma once

#include <map>
#include <vector>

#include "model/Tables.h"
#include "ui/RowNode.h"

/// A report table. It is given its size, touch name and callback, and then filled once.
class DataFormNode : public RowNode {
public:
    /// By column number, from the left; each column from the top.
    using Columns = std::map<int, std::vector<DataFormItem>>;

    static DataFormNode* create(const std::string& background = {}) {
        return RowNode::create<DataFormNode>(background);
    }
    void initContentView() override {}

    /// The name of every link cell.
    void setFormTouchName(std::string name) { touchName_ = std::move(name); }
    /// Hears of a tap on a link. The sender has the item's tag, and its column number as a `std::string` user object.
    void addFormTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
    /// A column is as wide as its first cell.
    void setFormData(const Columns& columns);

private:
    void addCell(const DataFormItem& item, int column, Vec2 bottomRight);
    void touchEvent(Node* sender, TouchPhase phase);

    TouchCallback callback_;
    std::string touchName_;
};
