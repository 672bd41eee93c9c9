#pragma once

#include "ui/AddMainButtonNode.h"
#include "ui/AddTextFormNode.h"
#include "ui/BaseLayer.h"

/// Lays the rows of a short page one below the other, from the navigation bar down.
class RowStack {
public:
    static constexpr float rowHeight = 112;

    explicit RowStack(BaseLayer* screen) : screen_(screen), bottom_(screen->getTopY()) {}

    /// For anything that is centred on its position.
    template <class Row>
    Row* add(Row* row) {
        bottom_ -= row->height();
        return ui::place(screen_, row, {screen_->width() / 2, bottom_ + row->height() / 2}, z_--);
    }
    AddTextFormNode* addPasswordRow(const std::string& caption, const std::string& placeholder);
    AddTextFormNode* addDigitsRow(const std::string& caption, const std::string& placeholder);
    /// A row that is one button.
    AddMainButtonNode* addButtonRow(const std::string& name, const std::string& title);
    /// The hint on what a password consists of.
    void addPasswordRule(const TextStyle& style, float x);

    float bottom() const { return bottom_; }

private:
    AddTextFormNode* addEditRow(const std::string& caption, const std::string& placeholder);

    BaseLayer* screen_;
    float bottom_;
    /// Each row lies above the next, into which its warning reaches.
    int z_ = 9;
};

AddTextFormNode* valueRow(const std::string& caption, const std::string& value);
/// A row with a caption and an arrow, which leads to another screen.
AddTextFormNode* linkRow(const std::string& caption);
