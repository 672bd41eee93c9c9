#pragma once

#include <string>
#include <vector>

#include "ui/RefreshListView.h"
#include "ui/RowNode.h"
#include "ui/VisibleRect.h"

/// A list between a title and a footer that covers the live class. It is laid out for the phone held sideways, where
/// the screen's right edge is the top. Hidden at first.
class ClassingPanel : public Button {
public:
    struct Look {
        std::string title;
        std::string closeButton;
        /// These three make it a list to tick, with a count and a button that confirms the choice.
        std::string countCaption;
        std::string confirmButton;
        std::string confirmTitle;
    };

    static ClassingPanel* create(const Look& look, const TouchCallback& onTouch) {
        return engine::create<ClassingPanel>(look, onTouch);
    }
    using Button::init;
    bool init(const Look& look, const TouchCallback& onTouch);

    template <class Cell>
    static Cell* makeCell(int tag) {
        auto* cell = RowNode::create<Cell>("input_bg_landspace.png", {rowThickness, VisibleRect::height()});
        cell->setTag(tag);
        return cell;
    }
    /// Replaces the rows. They read from the top in this order.
    void setCells(const std::vector<Node*>& cells);
    template <class Cell>
    Cell* cellTagged(int tag) const {
        const Widget* row = list_->getItemWithTag(tag);
        return row ? row->childNamed<Cell>(ui::cellName) : nullptr;
    }
    RefreshListView* list() const { return list_; }
    /// Its coordinates are those of the sideways view.
    Node* footer() const { return footer_; }

    /// From the first call on, the choice can be confirmed when something is ticked or there is nothing to tick.
    void showCount(std::size_t ticked, std::size_t total);

private:
    static constexpr float rowThickness = 112;

    ImageView* addStrip(const std::string& picture, Vec2 anchor, float x);
    void addHeader(const Look& look, const TouchCallback& onTouch);
    void addConfirmation(const Look& look, const TouchCallback& onTouch);
    void enableConfirmation(bool enabled);

    Node* header_ = nullptr;
    Node* footer_ = nullptr;
    RefreshListView* list_ = nullptr;
    std::string countCaption_;
    Label* count_ = nullptr;
    Button* confirm_ = nullptr;
};
