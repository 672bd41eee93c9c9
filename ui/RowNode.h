#pragma once

#include <string>

#include "ui/Widgets.h"

/// The base of list rows and cells: a stretched background, anchored at its middle, whose children are built once it
/// has been given a size. Until then every child is absent, so a setter checks the child that it touches.
///
///     auto* title = RowNode::create<AddTitleFormNode>("main_btn_bg.png", {VisibleRect::width(), 108});
class RowNode : public ImageView {
public:
    /// Sized and built. Null when the background cannot be loaded; "" is a row without one.
    template <class T>
    static T* create(const std::string& background, Size size) {
        T* row = create<T>(background);
        if (row) row->setViewContentSize(size);
        return row;
    }
    /// At its picture's size and still empty: `setViewContentSize` or `initContentView` follows.
    template <class T>
    static T* create(const std::string& background) {
        T* row = engine::make<T>();
        return row->RowNode::initBackground(background) ? row : nullptr;
    }

    /// Called once.
    virtual void setViewContentSize(Size size);
    /// Builds the children for the present size.
    virtual void initContentView() = 0;

protected:
    bool initBackground(const std::string& picture);

    /// The hairlines along the row's edges.
    ImageView* addTopRule() { return ui::addRule(this, size().at(anchor::middleTop)); }
    ImageView* addBottomRule() { return ui::addRule(this, size().at(anchor::middleBottom)); }
    /// An invisible button over the whole row, through which the list below still gets the touch.
    Button* addRowButton(const std::string& name = {}, TouchCallback onTouch = {});
};
