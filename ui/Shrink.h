#pragma once

#include "platform/engine/Node.h"

namespace ui {

/// Scales a text down about its anchor when it is wider than its room, so that it stays clear of its neighbours.
inline void shrinkToWidth(engine::Node* text, float room) {
    text->setScale(text->width() > room ? room / text->width() : 1);
}

}  // namespace ui
