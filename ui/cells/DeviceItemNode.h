#pragma once

#include <string>

#include "ui/RowNode.h"

/// A heart-rate device and whether it is connected.
class DeviceItemNode : public RowNode {
public:
    void initContentView() override;
    void setDeviceInfo(const std::string& name, bool connected);

private:
    Label* name_ = nullptr;
    Label* state_ = nullptr;
};
