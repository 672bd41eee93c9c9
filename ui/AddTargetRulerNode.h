#pragma once

#include <functional>

#include "ui/RowNode.h"

class RefreshListView;

/// Picks a value with one decimal by dragging a ruler under a fixed mark.
class AddTargetRulerNode : public RowNode {
public:
    /// Forgets the range and the listener.
    void initContentView() override;

    void setContentText(const std::string& title, const std::string& value, const std::string& unit);
    /// Takes effect at the next `setNumber`.
    void setMinMaxValue(int minimum, int maximum);
    /// Shows the text as it is, and moves the ruler to the number that it starts with.
    void setNumber(const std::string& text);
    std::string getNumber() const { return value_ ? value_->text() : ""; }
    /// Runs when the ruler comes to rest after a fling or a bounce, and after a release that leaves it on another value
    /// than where it last rested.
    void addListener(std::function<void()> onRest) { onRest_ = std::move(onRest); }

private:
    void addRuler();
    void fillStrip(int units);
    void addPiece(float width, Vec2 anchor);
    void awaitRest(bool scrolled);
    void onRulerMoved(float x);
    void showValue(const std::string& text);

    std::function<void()> onRest_;
    Label* title_ = nullptr;
    Label* value_ = nullptr;
    Label* unit_ = nullptr;
    RefreshListView* ruler_ = nullptr;
    std::string restingValue_;  ///< Given to `setNumber`, or shown when the listener last ran.
    int minimum_ = 0;
    int maximum_ = 0;
    float unitWidth_ = 1;  ///< One picture of the ruler is one unit.
};
