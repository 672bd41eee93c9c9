#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Geometry.h"

class BaseLayer;

/// What a person would see on the screen.
namespace drive {

struct Seen {
    std::string name;
    std::string text;
    /// Of an edit box, also while it holds a text.
    std::string placeholder;
    /// What shows of the node.
    engine::Rect rect;

    /// By its name, its text or its placeholder. A text also matches without its spaces, so that a script taps 登录 on
    /// the button whose title reads "登 录".
    bool isCalled(std::string_view word) const;
};

/// The nodes with a name or a text, in drawing order. Those whose middle lies under an opaque colour layer, as every
/// screen is, are left out. So are transparent ones, unless they take touches.
std::vector<Seen> visibleNodes();

/// The main layer and its pops, bottom first.
std::vector<BaseLayer*> openScreens();

}  // namespace drive
