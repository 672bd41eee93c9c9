#pragma once

#include "screens/account/ClassModelPop.h"

/// The same page of version information, as the system settings know it.
class SystemPop : public ClassModelPop {
public:
    static SystemPop* create() { return engine::create<SystemPop>(); }
};
