// Sign-in, home, shops, staff and settings.

#include "tools/drive/Demo.h"
#include "ui/BaseLayer.h"

namespace demo {
namespace {

void openShopPicker() {
    auto* title = Node::create();
    title->setName("MiddleButton");
    layers().mainLayer()->touchEvent(title, TouchPhase::ended);
}

const Area account{
    {DEMO_SCREEN(LoginLayer)},
    {DEMO_SCREEN(HomeLayer)},
    {DEMO_SCREEN(SelectShopLayer), "", openShopPicker},
};

}  // namespace
}  // namespace demo
