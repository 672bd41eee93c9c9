/*
 * Sends taps and drags into a scene and compares, as one string, which widgets heard them and in
 * what order. Buttons and the edit box's delegate append to that string, so an exact match also
 * shows that no other of them was called. The cases cover who gets a touch among stacked widgets,
 * what decides a hit, how a scrolling list takes a touch over, and how an edit box treats text and
 * focus.
 */
#include "tests/support/StageTest.h"

namespace engine {
namespace {

class TouchTest : public StageTest {
protected:
    /// 100 points square from the parent's origin; it writes its name and how each touch ended into `heard`.
    Button* addButton(Node* parent, const std::string& name, int z = 0) {
        auto* button = parent->addChild(Button::create(), z);
        button->setAnchor(anchor::bottomLeft);
        button->setSize({100, 100});
        button->setTouchCallback([this, name](Node*, TouchPhase phase) {
            if (phase == TouchPhase::ended) heard += name + ' ';
            if (phase == TouchPhase::cancelled) heard += name + "-cancelled ";
        });
        return button;
    }

    std::string heardOfTap(Vec2 point) {
        heard.clear();
        tap(point);
        return heard;
    }

    std::string heard;
};

TEST_F(TouchTest, StackedWidgetsGetItTopmostFirstUntilOneSwallows) {
    addButton(scene, "unreached", -1);
    Button* parent = addButton(scene, "parent");
    addButton(parent, "behind", -1);
    for (Button* shared :
         {parent, addButton(parent, "top", 2), addButton(parent, "early"), addButton(parent, "late")}) {
        shared->setSwallowTouches(false);
    }
    // Higher z comes first, and among equals the one added last. The parent stands between its
    // children of z 0 and "behind" at -1. That one still swallows, so "unreached" hears nothing.
    EXPECT_EQ(heardOfTap({50, 50}), "top late early parent behind ");
}

TEST_F(TouchTest, TheReleaseReachesItsReceiversThoughAScreenHasOpenedAboveThem) {
    addButton(scene, "row");
    Button* opener = addButton(scene, "opener");
    opener->setSwallowTouches(false);
    opener->onTap([this] { scene->addChild(Node::create())->blockTouches(); });
    // The blocker opens during the first tap, which still ends at "row"; the second tap meets it
    // and reaches nobody.
    EXPECT_EQ(heardOfTap({50, 50}), "row ");
    EXPECT_EQ(heardOfTap({50, 50}), "");
}

TEST_F(TouchTest, WhatDecidesAHit) {
    // The panel is 10 points square, so the tap at 50, 50 lies outside it but inside the button.
    // That is still a hit, unless the panel clips.
    const std::tuple<const char*, std::function<void(Widget&, Button&)>, bool> cases[] = {
        {"outside the parent", [](Widget&, Button&) {}, true},
        {"transparent", [](Widget&, Button& button) { button.setOpacity(0); }, true},
        {"hidden ancestor", [](Widget& parent, Button&) { parent.setVisible(false); }, false},
        {"clipping ancestor", [](Widget& parent, Button&) { parent.setClipping(true); }, false},
        {"disabled", [](Widget&, Button& button) { button.setEnabled(false); }, false},
        {"scaled to nothing", [](Widget&, Button& button) { button.setScale(0); }, false},
    };
    for (const auto& [name, arrange, hit] : cases) {
        scene->removeAllChildren();
        auto* parent = scene->addChild(Panel::create({10, 10}));
        arrange(*parent, *addButton(parent, "button"));
        EXPECT_EQ(heardOfTap({50, 50}), hit ? "button " : "") << name;
    }
}

TEST_F(TouchTest, AHitFollowsTheTurnOfAnAncestor) {
    auto* turned = scene->addChild(Node::create());
    turned->setPosition({0, 1000});
    turned->setRotation(90);
    addButton(turned, "button")->setPosition({300, 0});
    EXPECT_EQ(heardOfTap({350, 1050}), "");
    // The turn is clockwise: the button's 300 to 400 along x becomes 700 down to 600 in y, and its
    // 0 to 100 in y becomes x. The point 350, 1050 would be a hit without the turn.
    EXPECT_EQ(heardOfTap({50, 650}), "button ");
}

TEST_F(TouchTest, AScrollingAncestorCancelsTheTapAndMovesOnceForStackedWidgets) {
    auto* list = scene->addChild(ListView::create({100, 300}, ScrollView::Axis::vertical));
    std::vector<int> selected;
    list->onItemSelected([&](int index) { selected.push_back(index); });
    for (int i = 0; i < 10; ++i) {
        Button* row = addButton(Node::create(), "row");
        addButton(row, "cover")->setSwallowTouches(false);
        list->pushItem(row);
    }

    EXPECT_EQ(heardOfTap({50, 150}), "cover row ");
    heard.clear();
    pull({50, 110}, {50, 190});
    // The pull is 80 points long, of which about 20 pass before the list begins to move. If both
    // stacked widgets passed the drag on, it would move further than 60.
    EXPECT_NEAR(list->offset(), 60, 2);
    stage.touchEnded({50, 190});
    EXPECT_EQ(heard, "cover-cancelled row-cancelled ");
    EXPECT_EQ(selected, std::vector{1});
}

TEST_F(TouchTest, AListScrollsOnThroughARebuildAndAFlingComesToRestInside) {
    auto* list = scene->addChild(ListView::create({100, 300}, ScrollView::Axis::vertical));
    list->setBounce(true);
    const auto fill = [&] {
        list->removeAllItems();
        for (int i = 0; i < 5; ++i) list->pushItem(addButton(Node::create(), "row"));
    };
    fill();
    pull({50, 10}, {50, 100}, 0.1);
    // The list is rebuilt while the finger is still down; the drag has to go on though the button
    // it began on has been removed.
    fill();
    wait(frameSeconds);
    stage.touchMoved({50, 200});
    stage.touchEnded({50, 200});
    wait(3);
    EXPECT_EQ(heard, "");
    // Five rows of 100 in a window of 300 leave 200 to scroll, and the bounce has to settle there
    // exactly.
    EXPECT_EQ(list->offset(), 200);
    EXPECT_FALSE(stage.isAnimating());
}

class EditBoxTest : public StageTest, public EditBoxDelegate {
protected:
    EditBoxTest() {
        box->setPosition({200, 200});
        box->setDelegate(this);
    }
    void editBoxTextChanged(EditBox*, const std::string& text) override { heard += text + ' '; }
    void editBoxReturn(EditBox*) override { heard += "return "; }

    EditBox* box = scene->addChild(EditBox::create({300, 50}));
    std::string heard;
};

TEST_F(EditBoxTest, EditsByCharactersWithinItsLimitAndReturnsOnATapElsewhere) {
    box->setMaxLength(4);
    box->setText("张");
    tap(box);
    ASSERT_EQ(EditBox::focused(), box);
    box->setComposition("wei");
    EXPECT_EQ(box->shownText(), "张wei");
    box->insertText("伟");
    box->pressKey(EditBox::Key::left);
    // The limit counts characters, not bytes. With two of the four used, this loses its line break
    // and then the c, for which no room is left, and "ab" goes in before the last character.
    box->insertText("a\nbc");
    box->pressKey(EditBox::Key::backspace);
    tap({600, 600});
    EXPECT_EQ(heard, "张伟 张ab伟 张a伟 return ");
    EXPECT_EQ(EditBox::focused(), nullptr);
}

TEST_F(EditBoxTest, TakesNoCharacterThatHidesOrTurnsText) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"\u202e练教陈", "练教陈"},
        {"a\u202ab\u202bc\u202cd\u202de", "abcde"},
        {"a\u2066b\u2067c\u2068d\u2069e", "abcde"},
        {"a\u200eb\u200fc\u061cd", "abcd"},
        {"a\tb\x7f\x01"
         "c",
         "abc"},
        {"a\u0080b\u0085c\u009bd\u009fe", "abcde"},
        // Their neighbours are ordinary text: joiners, spaces, separators, Arabic punctuation, Latin-1's first signs.
        {"\u200c\u200d\u2010\u2029\u202f\u2065\u206a\u061b\u061d\u00a0\u00a1",
         "\u200c\u200d\u2010\u2029\u202f\u2065\u206a\u061b\u061d\u00a0\u00a1"},
    };
    for (const auto& typed : cases) {
        box->setText("");
        box->insertText(typed.typed);
        EXPECT_EQ(box->text(), typed.kept) << typed.typed;
        // The same filter has to apply when the whole text is replaced.
        box->replaceText(std::string("x") + typed.typed);
        EXPECT_EQ(box->text(), std::string("x") + typed.kept) << typed.typed;
    }
}

TEST_F(EditBoxTest, HidesAPasswordAndLetsGoOfTheKeyboardWhenItLeaves) {
    box->setPlaceholder("密码");
    box->setPassword(true);
    EXPECT_EQ(box->shownText(), "密码");
    box->setText("abc");
    EXPECT_EQ(box->shownText(), "●●●");
    box->beginEditing();
    box->removeFromParent();
    EXPECT_EQ(EditBox::focused(), nullptr);
    // Leaving the scene is no return: the focus goes without a report.
    EXPECT_EQ(heard, "");
}

}  // namespace
}  // namespace engine
