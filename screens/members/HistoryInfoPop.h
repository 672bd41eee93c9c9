#pragma once

#include "ui/BaseLayer.h"

/// A page with one half-filled bar. Nothing opens it.
class HistoryInfoPop : public BaseLayer {
public:
    static const LayerPop number;
    static HistoryInfoPop* create() { return engine::create<HistoryInfoPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
};
