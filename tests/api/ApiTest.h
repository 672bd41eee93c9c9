#pragma once

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "api/ZR.h"
#include "base/XmlDefault.h"
#include "base/ZRRef.h"
#include "platform/engine/Stage.h"
#include "tests/api/DevServer.h"
#include "tests/support/TempFolder.h"

/// The API client on a first run against its own development server, with a delegate that notes down each call. As the
/// app's delegate does, it hands every call to the test's thread, which plays the main thread.
class ApiTest : public testing::Test, public ZRDelegate {
protected:
    void SetUp() override {
        useWritableFolder(server.folder());
        zr.initSDK();
        zr.setZRDelegate(this);
    }

    void TearDown() override {
        events();
        zr.setZRDelegate(nullptr);
        XmlDefault::destroyInstance();
    }

    /// The delegate's calls since the last time, once every request sent so far has been dealt with.
    std::vector<std::string> events() {
        post("", "", true);
        engine::Stage::get().runQueuedFunctions();
        return std::exchange(events_, {});
    }

    void signIn() {
        zr.login(server.account(), server.password(), callback, &screen, false);
        events();
        ASSERT_TRUE(zr.isLogin());
    }

    DevServer server;
    ZR& zr = *ZR::getInstance();
    zr::ZRRef screen;
    const ApiCompletionCallback callback = [this](ZRAction action, ZRError error, auto& msg, auto& data) {
        note("reply", action, " " + std::to_string(error) + " |" + msg + "|" + data.text());
    };
    /// Runs on the worker thread when a loading box is hidden.
    std::function<void()> onHide = [] {};

private:
    void sendRequestCallback(ZRAction action, zr::ZRRef*) override { note("show", action); }

    void receiveResponseCallback(ZRAction action, ZRCode code, zr::ZRRef*) override {
        note(code == ZRCode_failed ? "failed" : "hide", action);
        onHide();
    }

    void zrFilterCallback(ZRAction action, ZRError error, const std::string& msg) override {
        note("filter", action, " " + std::to_string(error) + " " + msg);
    }

    void zrResponseCallback(ZRCallbacks::Id completion, ZRAction action, ZRError error, const std::string& msg,
                            const json::Shared& data) override {
        engine::Stage::get().post([=] { ZRCallbacks::run(completion, action, error, msg, data); });
    }

    void zrDropCallback(ZRCallbacks::Id completion) override {
        engine::Stage::get().post([completion] { ZRCallbacks::drop(completion); });
    }

    /// In the order in which the main thread hears of it.
    void note(const std::string& what, ZRAction action, const std::string& details = "") {
        std::string event = what + " " + std::to_string(action) + details;
        if (std::this_thread::get_id() == mainThread_) return events_.push_back(std::move(event));
        engine::Stage::get().post([this, event] { events_.push_back(event); });
    }

    const std::thread::id mainThread_ = std::this_thread::get_id();
    std::vector<std::string> events_;
};
