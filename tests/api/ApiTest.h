#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "api/ZR.h"
#include "base/XmlDefault.h"
#include "base/ZRRef.h"
#include "tests/api/DevServer.h"
#include "tests/support/TempFolder.h"

/// The API client on a first run against its own development server, with a delegate that notes down each call.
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
        std::lock_guard lock(mutex_);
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

    void zrResponseCallback(const ApiCompletionCallback& completion, ZRAction action, ZRError error,
                            const std::string& msg, const json::Shared& data) override {
        completion(action, error, msg, data);
    }

    void note(const std::string& what, ZRAction action, const std::string& details = "") {
        std::lock_guard lock(mutex_);
        events_.push_back(what + " " + std::to_string(action) + details);
    }

    std::mutex mutex_;
    std::vector<std::string> events_;
};
