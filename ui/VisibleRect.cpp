#include "ui/VisibleRect.h"

#include "platform/engine/Stage.h"

engine::Rect VisibleRect::getVisibleRect() {
    return engine::Stage::get().visibleRect();
}
