/*
 * Creates picture widgets and copies them, the common widget state first and then the picture; the
 * source must be an ImageView too.
 */
#include "platform/engine/widgets/ImageView.h"

namespace engine {

ImageView* ImageView::create(const std::string& picture) {
    auto* view = make<ImageView>();
    view->setPicture(picture);
    return view;
}

void ImageView::copyFrom(const Widget& other) {
    Widget::copyFrom(other);
    copyPicture(static_cast<const ImageView&>(other));
}

}  // namespace engine
