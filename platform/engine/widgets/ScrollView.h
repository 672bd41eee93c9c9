#pragma once

#include "platform/engine/widgets/Panel.h"

namespace engine {

/// A clipping window onto a larger content that follows the finger along one axis and glides on after a fling.
class ScrollView : public Panel {
public:
    enum class Axis { vertical, horizontal };

    static ScrollView* create(Size size, Axis axis) { return make<ScrollView>(size, axis); }
    ScrollView(Size size, Axis axis);

    /// What scrolls is added here.
    Panel* content() const { return content_; }
    /// At least the view's size. The distance scrolled from the top or the left stays, as far as it can.
    void setContentSize(Size size);
    /// Points from the top or the left.
    float offset() const;
    void setOffset(float offset);
    /// Off at first: the content can be pulled past its ends and springs back.
    void setBounce(bool bounce) { bounce_ = bounce; }

protected:
    Axis axis() const { return axis_; }
    void interceptTouch(TouchPhase phase, Widget& sender, const Touch& touch) override;
    void handleTouch(TouchPhase phase, const Touch& touch) override;
    void onSizeChanged() override { setContentSize(content_->size()); }

private:
    float maxOffset() const;
    float travel(Vec2 from, Vec2 to) const;
    void place(float offset);
    void drag(const Touch& touch);
    void glide();

    Panel* content_;
    Axis axis_;
    bool bounce_ = false;
    bool dragging_ = false;
    float offset_ = 0;
    float velocity_ = 0;
    double lastMoveTime_ = 0;
    std::uint64_t lastSerial_ = 0;
};

/// A scroll view whose content is a column or a row of items. It lays them out before the next frame, or at once on
/// `layoutIfNeeded`.
class ListView : public ScrollView {
public:
    static ListView* create(Size size, Axis axis) { return make<ListView>(size, axis); }
    ListView(Size size, Axis axis);

    const std::vector<Widget*>& items() const { return items_; }
    /// Null when out of range.
    Widget* item(int index) const;
    void pushItem(Widget* item) { insertItem(item, static_cast<int>(items_.size())); }
    /// The index is kept within the list.
    void insertItem(Widget* item, int index);
    void removeItem(int index);
    void removeAllItems();
    void setGravity(LayoutParameter::Gravity gravity);
    void setItemMargin(float margin);
    /// Hears of a tap on a touchable item, or on a widget inside an item.
    void onItemSelected(std::function<void(int index)> callback) { onSelected_ = std::move(callback); }

protected:
    void interceptTouch(TouchPhase phase, Widget& sender, const Touch& touch) override;
    void layout() override;

private:
    std::vector<Widget*> items_;
    LayoutParameter parameter_;
    std::function<void(int)> onSelected_;
    std::uint64_t selectedSerial_ = 0;
};

}  // namespace engine
