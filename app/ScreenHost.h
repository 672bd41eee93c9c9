#pragma once

// All that the core knows of the screen manager, which lies in ui/, above the core.

#include <string>

#include "app/ScreenNumber.h"

namespace engine {
class Node;
}
namespace zr {
class ZRRef;
}

/// Opens screens and shows what lies above them. Main thread only; before `init` the others do nothing, or give null or
/// false. A screen that it gives is reached by its roles (`app/ScreenRoles.h`) through `dynamic_cast`.
class ScreenHost {
public:
    /// Makes `LogicMgr` the running scene.
    virtual bool init() = 0;

    /// The screen that it opened, or null.
    virtual engine::Node* showLayerWithIndex(LayerPop number, bool animate) = 0;
    /// The open pop with that number.
    virtual engine::Node* getLayerWithIndex(LayerPop number) const = 0;
    /// The main layer, if it has that number.
    virtual engine::Node* getMainLayerWithIndex(LayerPop number) const = 0;
    /// Closes the newest dialog, or else hands the key to the pop that was opened last. False when there is neither.
    virtual bool pressBackKey() = 0;

    /// A toast; none for an empty text.
    virtual void addTips(const std::string& text, bool fade = true, bool stayUntilTouched = false) = 0;
    /// The loading box of the screen or calendar behind a requester; nothing for any other requester.
    virtual void showLayerLoading(zr::ZRRef* requester, const std::string& text, bool fade = true,
                                  bool autoHide = false, float delay = -1) = 0;
    virtual void hideLayerLoading(zr::ZRRef* requester) = 0;

    /// What the button that floats over the home screen while a class is minimised shows.
    virtual void refreshTime() = 0;
    virtual void updateHeartRate(const std::string& bpm) = 0;

protected:
    ~ScreenHost() = default;
};

/// The one that start-up installed, which lives as long as the process.
ScreenHost& screenHost();
void installScreenHost(ScreenHost& host);
