#pragma once

#include "base/Json.h"
#include "ui/Widgets.h"

/// A number under its caption, followed by its unit. It is placed by the middle of the caption's upper edge.
class FigureNode : public Node {
public:
    enum class Style {
        staff,   ///< a small grey unit
        report,  ///< the caption is grey too
        card,    ///< the unit looks like the caption
    };

    /// The number reads "--" at first.
    static FigureNode* addTo(Node* parent, const std::string& caption, const std::string& unit, Vec2 position,
                             Style style);
    FigureNode(const std::string& caption, const std::string& unit, Style style);

    void setValue(const std::string& text);
    /// These leave the figure alone when the server has sent none.
    void setCount(json::View figure);
    void setMoney(json::View figure);

private:
    Label* value_ = nullptr;
    Label* unit_ = nullptr;
};
