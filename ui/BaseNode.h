#pragma once

#include "ui/Look.h"

/// A node that can keep every touch from what lies below it while it is in the scene.
class BaseNode : public Node {
public:
    /// Takes effect when the node next enters the scene.
    void enableListener(bool enabled) { listenerEnabled_ = enabled; }

    void onEnter() override {
        Node::onEnter();
        if (listenerEnabled_) blockTouches();
    }
    void onExit() override {
        Node::onExit();
        unblockTouches();
    }

private:
    bool listenerEnabled_ = false;
};
