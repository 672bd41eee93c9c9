#pragma once

#include "ui/ListLayer.h"

/// The frame of the pages about the user's shops: one title, one list.
class ShopPageLayer : public ListLayer {
public:
    bool init() override;
    /// Closes the page on the back button.
    void touchEvent(Node* sender, TouchPhase phase) override;

protected:
    static constexpr float rowHeight = 112;

    /// A row whose button has the name; the row has the tag.
    Widget* settingsRow(const std::string& name, int tag, const std::string& title, const std::string& value,
                        bool arrow);
    /// Ends the list with a blank item that takes the room which its rows leave.
    Node* addFiller(RefreshListView& list, const std::string& picture);
    /// A picture over its title, in the middle of the filler.
    void addFillerButton(Node* filler, const std::string& name, const std::string& picture, const std::string& title);
};
