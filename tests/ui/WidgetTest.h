#pragma once

#include <gmock/gmock.h>

#include "base/LanguageCfg.h"
#include "tests/support/StageTest.h"
#include "ui/Widgets.h"

/// A stage with the language texts loaded, and the user's view of it.
class WidgetTest : public StageTest {
protected:
    WidgetTest() { LanguageCfg::GetInstance()->init("language.xml"); }

    template <class T>
    T* show(T* widget, Vec2 position = {375, 600}) {
        return ui::place(scene, widget, position);
    }

    /// Every visible text but the blank ones, in drawing order.
    std::vector<std::string> texts() const {
        std::vector<std::string> shown;
        scene->forEachVisible([&](Node& node) {
            if (node.shownText().find_first_not_of(' ') != std::string::npos) shown.push_back(node.shownText());
        });
        return shown;
    }

    Node* showing(const std::string& text) const {
        Node* found = nullptr;
        scene->forEachVisible([&](Node& node) {
            if (node.shownText() == text) found = &node;
        });
        return found;
    }

    void tapText(const std::string& text) {
        const Node* node = showing(text);
        ASSERT_TRUE(node) << text;
        tap(node);
    }

    /// The finger rests before it lifts, so nothing is flung.
    void dragSlowly(Vec2 from, Vec2 to) {
        pull(from, to);
        wait(0.6);
        stage.touchEnded(to);
        stage.step();
    }

    /// Collects the names of the tapped senders in `tapped`.
    TouchCallback recordTaps() {
        return [this](Node* sender, TouchPhase phase) {
            if (phase == TouchPhase::ended) tapped.push_back(sender->name());
        };
    }

    std::vector<std::string> tapped;
};
