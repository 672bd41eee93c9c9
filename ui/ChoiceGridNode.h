#pragma once

#include <map>
#include <string>

#include "ui/Look.h"

/// A list row of titled buttons, four to a line, from which the user chooses one or several.
class ChoiceGridNode : public Panel {
public:
    /// One button for each title, tagged with its id. `padding` is the room below the last line.
    static ChoiceGridNode* create(const std::map<int, std::string>& titles, const std::string& buttonName,
                                  float padding, const TouchCallback& onTouch) {
        return engine::create<ChoiceGridNode>(titles, buttonName, padding, onTouch);
    }
    using Panel::init;
    bool init(const std::map<int, std::string>& titles, const std::string& buttonName, float padding,
              const TouchCallback& onTouch);

    /// `inset` is the distance of its top left corner from that of the row.
    void addCaption(const std::string& text, const char* fontName = font::medium, Vec2 inset = {26, 40});
    /// Makes this the one choice, whose button takes no more taps.
    void select(int id);
    /// For several choices, which a tap takes back: every title is white, and only the pictures tell them apart.
    void mark(int id, bool chosen);

private:
    std::map<int, Button*> buttons_;
};
