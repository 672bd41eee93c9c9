#pragma once

#include "ui/RowNode.h"

/// A bar with "value/total" written on it. It sizes itself in `initContentView`, to the visible width; the bar's middle
/// then lies at the node's right edge.
class LineProgressNode : public RowNode {
public:
    static LineProgressNode* create(const std::string& background = {}) {
        return RowNode::create<LineProgressNode>(background);
    }
    void initContentView() override;

    void setSource(int value, int total);
    void setSourceText(const std::string& value, const std::string& total);

private:
    ImageView* bar_ = nullptr;
    Panel* fill_ = nullptr;
    Label* label_ = nullptr;
};

/// A bar with its percentage at the end of the fill, which may run past 100.
class LinearLineProgressNode : public RowNode {
public:
    /// The bar picture lies over the fill. `setViewContentSize` follows.
    static LinearLineProgressNode* create(const std::string& background, const std::string& barPicture);
    void initContentView() override;

    void setSource(int value, int total);

private:
    std::string barPicture_;
    Panel* fill_ = nullptr;
    Label* label_ = nullptr;
};
