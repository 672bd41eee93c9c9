// Sign-in, home, shops, staff and settings.

#include "app/LayerPop.h"
#include "tools/drive/Demo.h"
#include "ui/BaseLayer.h"

namespace demo {
namespace {

void openShopPicker() {
    auto* title = Node::create();
    title->setName("MiddleButton");
    layers().mainLayer()->touchEvent(title, TouchPhase::ended);
}

void openShopLoading() {
    // Without its reply it stays, where it would give way to the home screen at once.
    layers().showLayerWithIndex(LayerPop_LoadShopLayer, true)->willDestorty();
}

const Area account{
    {DEMO_SCREEN(LoginLayer)},
    {DEMO_SCREEN(LoadShopLayer), "", openShopLoading},
    {DEMO_SCREEN(HomeLayer)},
    {DEMO_SCREEN(SelectShopLayer), "", openShopPicker},
};

}  // namespace
}  // namespace demo
