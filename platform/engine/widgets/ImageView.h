#pragma once

#include "platform/engine/Picture.h"
#include "platform/engine/widgets/Widget.h"

namespace engine {

/// A picture as a widget, anchored at its middle.
class ImageView : public PictureNode<Widget> {
public:
    /// Never null: without a loadable picture it is empty.
    static ImageView* create(const std::string& picture = {});

protected:
    Widget* makeBlank() const override { return create(); }
    void copyFrom(const Widget& other) override;
};

}  // namespace engine
