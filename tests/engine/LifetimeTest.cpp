/*
 * Checks that nodes, their handlers and their observers can come and go while the engine is in the
 * middle of calling them. Handlers remove their own screen, add siblings or change who is
 * observing, and counters and a log string then show what ran and how often. The last test
 * compares a cloned widget with its model.
 */
#include "tests/support/StageTest.h"

namespace engine {
namespace {

using LifetimeTest = StageTest;

TEST_F(LifetimeTest, AScreenMayBeRemovedInsideAnyOfItsHandlers) {
    using Arm = std::function<void(Button&, std::function<void()>)>;
    const std::pair<const char*, Arm> handlers[] = {
        {"tap", [](Button& button, auto remove) { button.onTap(remove); }},
        {"press", [](Button& button, auto remove) { button.setTouchCallback([=](Node*, TouchPhase) { remove(); }); }},
        {"action",
         [](Button& button, auto remove) {
             // The first call removes the screen, so the second must not run, or `runs` would be
             // 2.
             button.run(action::sequence({action::call(remove), action::call(remove)}));
         }},
        {"timer", [](Button& button, auto remove) { button.schedule("tick", 0, [=](float) { remove(); }); }},
        {"observer", [](Button& button, auto remove) { button.observe("news", remove); }},
    };
    // A step first, so that nodes the stage makes for itself are in the count.
    stage.step();
    const int nodesBefore = Node::liveCount();
    for (const auto& [kind, arm] : handlers) {
        SCOPED_TRACE(kind);
        auto* screen = scene->addChild(ListView::create({200, 200}, ScrollView::Axis::vertical));
        auto* button = Button::create();
        button->setSize({200, 200});
        screen->pushItem(button);
        int runs = 0;
        // The button is used after its screen has left the scene, so it has to live until the
        // handler returns.
        arm(*button, [&runs, screen, button] {
            screen->removeFromParent();
            button->setName("still alive");
            ++runs;
        });
        wait(0.1);
        tap({100, 100});
        post("news");
        wait(0.1);
        // Each kind gets the wait, the tap and the post, though one handler is armed. Exactly one
        // run means that it fired and that nothing called it again after the removal, not even the
        // timer with interval 0.
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(Node::liveCount(), nodesBefore);
    }
    EXPECT_EQ(NotificationCenter::get().observerCount(), 0u);
}

TEST_F(LifetimeTest, AChildAddedWhileItsParentEntersEntersOnce) {
    struct Counting : Node {
        int entries = 0;
        std::function<void()> entered;
        void onEnter() override {
            Node::onEnter();
            ++entries;
            if (entered) entered();
        }
    };
    auto* parent = Node::create();
    auto* late = make<Counting>();
    // The sibling arrives while the parent is still going through its children. It must neither be
    // missed nor entered a second time.
    parent->addChild(make<Counting>())->entered = [&] { parent->addChild(late); };
    scene->addChild(parent);
    EXPECT_EQ(late->entries, 1);
}

TEST_F(LifetimeTest, ObserversComeAndGoDuringAPost) {
    auto* first = scene->addChild(Node::create());
    auto* removed = scene->addChild(Node::create());
    auto* added = scene->addChild(Node::create());
    std::string heard;
    first->observe("news", [&](const Payload& payload) {
        heard += payload.value_or("nothing");
        removed->stopObserving();
        added->observe("news", [&] { heard += " added"; });
        post("nested");
    });
    first->observe("news", [&] { heard += " twice"; });
    first->observe("nested", [&] { heard += " nested"; });
    removed->observe("news", [&] { heard += " removed"; });

    post("news");
    // The nested post is delivered before the outer one goes on. The second handler for the same
    // name on the same node is not heard, `removed` is silenced before its turn, and `added` has
    // to wait for the next post.
    EXPECT_EQ(heard, "nothing nested");
    heard.clear();
    post("news", "text");
    EXPECT_EQ(heard, "text nested added");
}

TEST_F(LifetimeTest, ACloneHasTheLookAndTheChildrenOfItsModel) {
    auto* model = Panel::create({100, 40});
    model->addChild(Label::create("名字", {"", 20, {1, 2, 3}}))->setName("name");
    Widget* copy = model->clone();
    // `clone` returns a `Widget*`, so the cast shows that the copy is a real `Panel`.
    ASSERT_NE(dynamic_cast<Panel*>(copy), nullptr);
    EXPECT_EQ(copy->size(), model->size());
    EXPECT_EQ(copy->childNamed<Label>("name")->text(), "名字");
    EXPECT_EQ(copy->childNamed("name")->size(), model->childNamed("name")->size());
}

}  // namespace
}  // namespace engine
