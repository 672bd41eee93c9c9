#pragma once

#include "ui/Look.h"

/// A cell for the engine's plain list that adds nothing to how a panel draws.
class CustomTableViewCell : public Panel {
public:
    static CustomTableViewCell* create() { return engine::create<CustomTableViewCell>(); }
};
