#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "app/JavaMessages.h"
#include "app/LogicMgr.h"
#include "app/ScreenRoles.h"
#include "platform/engine/Stage.h"
#include "tests/api/DevServer.h"
#include "tools/drive/Time.h"
#include "ui/BaseLayer.h"
#include "ui/LayerMgr.h"

/// Stands in for every screen, and notes what the core asks of it.
class PlainScreen : public BaseLayer, public LiveClassRole, public BodyGuideRole {
public:
    void viewWillAppear() override { calls.push_back("appear"); }
    void touchEvent(Node* sender, TouchPhase) override { calls.push_back(sender->name()); }
    void restartClassing() override { calls.push_back("restart"); }
    void setStudentInfo(int studentId, bool) override { calls.push_back("student " + std::to_string(studentId)); }

    std::vector<std::string> calls;
};

/// The launched app with its Java part and a development server, signed in and at the home screen. Its screens are
/// plain ones, and its clock is simulated.
class CoreTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static DevServer& server();
    static PlainScreen* open(LayerPop number, bool animate = true);
    static void settle();
    static void tap(Vec2 point);
    /// The texts that can be seen, in drawing order.
    static std::vector<std::string> texts();

    /// Sends a message from the Java side and has it handled.
    static void java(int action, const std::string& data = {}, int code = 0);
    /// What Java got since the last call.
    static json::Document messages();
    static std::vector<int> messageIds();

    /// From now on, each post of the name is heard as "name" or "name:object".
    void listen(const std::string& name);
    std::vector<std::string> takeHeard() { return std::exchange(heard_, {}); }

    engine::Stage& stage = engine::Stage::get();

private:
    RefPtr<Node> listener_ = Node::create();
    std::vector<std::string> heard_;
};
