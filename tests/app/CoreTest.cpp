/*
 * Launches the app once per process, with an offscreen window, a simulated clock and a development
 * server, and lets the tests share that installation. Plain screens take the place of the real
 * ones through the factory defined here. Because the app lives on between tests, SetUp() signs in
 * and opens the home screen, and TearDown() signs out and resets the server.
 */
#include "tests/app/CoreTest.h"

#include "api/ZR.h"
#include "app/LayerPop.h"
#include "platform/desktop/Phone.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Window.h"
#include "screens/Screens.h"

/// The dynamic linker prefers this to the library's own table.
ScreenFactory findScreenFactory(LayerPop number) {
    // Numbers such as 5, 100 and 165 get null, so a lookup can also fail.
    const bool known = (number >= 1 && number <= 4) || (number > 100 && number != 165);
    if (!known) return nullptr;
    return []() -> BaseLayer* { return engine::create<PlainScreen>(); };
}

namespace {

/// A process can launch only once.
struct Installation {
    Installation() {
        // Comes before the launch, so that the app does not start on the real time.
        engine::clock::simulate();
        engine::Stage::get().setWindow(std::make_unique<engine::Window>(engine::Window::Options{.offscreen = true}));
        launched = phone.launch(server.folder() + "/app");
        // The start reads the large pictures of its first screens ahead on the pool, where no simulated time moves
        // them on and nothing awaits them; a test that asks whether anything is under way would race them.
        engine::textures::finishDecodes();
        jlong (*now)(JNIEnv*, jobject) = [](JNIEnv*, jobject) -> jlong { return engine::clock::unixTime(); };
        if (launched) phone.provide("com/adapter/DrivenDevice", "epochSeconds", "()J", reinterpret_cast<void*>(now));
    }

    // Declared before the phone and so destroyed after it: the server is there for as long as the
    // phone is.
    DevServer server;
    desktop::Phone phone{desktop::Phone::Mode::driven};
    bool launched = false;
};

Installation& installation() {
    static Installation instance;
    return instance;
}

}  // namespace

void CoreTest::SetUp() {
    ASSERT_TRUE(installation().launched);
    settle();
    ZR* api = ZR::getInstance();
    api->login(
        server().account(), server().password(), [](auto...) {}, &logic(), false);
    settle();
    ASSERT_TRUE(api->isLogin());
    api->setShopID(1);
    open(LayerPop_HomeLayer);
    // Drops what Java was sent so far, so that a test reads just its own messages.
    messages();
}

void CoreTest::TearDown() {
    // Undoes a background state or a stopped loop that the test left behind, before settle() runs.
    stage.enterForeground();
    stage.start();
    logic().onLogout();
    server().control("restore");
    server().control("forget");
    settle();
}

DevServer& CoreTest::server() {
    return installation().server;
}

PlainScreen* CoreTest::open(LayerPop number, bool animate) {
    // The cast holds because findScreenFactory() makes nothing but PlainScreen.
    return static_cast<PlainScreen*>(layers().showLayerWithIndex(number, animate));
}

void CoreTest::settle() {
    EXPECT_EQ(drive::settle(), std::nullopt);
}

void CoreTest::tap(Vec2 point) {
    engine::Stage::get().touchBegan(point);
    engine::Stage::get().touchEnded(point);
    drive::passFrame();
}

std::vector<std::string> CoreTest::texts() {
    std::vector<std::string> texts;
    logic().forEachVisible([&](Node& node) {
        if (node.shownOpacity() > 0 && !node.shownText().empty()) texts.push_back(node.shownText());
    });
    return texts;
}

void CoreTest::java(int action, const std::string& data, int code) {
    installation().phone.sendFromJava(action, code, data);
    // The handling of a Java message is queued; running the queue here lets the caller check its
    // effect at once.
    engine::Stage::get().runQueuedFunctions();
}

json::Document CoreTest::messages() {
    return json::Document(installation().phone.takeMessages());
}

std::vector<int> CoreTest::messageIds() {
    const json::Document all = messages();
    std::vector<int> ids;
    for (json::View message : all.root()) ids.push_back(message["id"].asInt());
    return ids;
}

void CoreTest::listen(const std::string& name) {
    listener_->observe(name, [this, name](const Payload& text) { heard_.push_back(text ? name + ":" + *text : name); });
}
