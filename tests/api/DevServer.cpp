/*
 * Runs the development server as a child process and talks to it over HTTP. The constructor starts
 * it, waits for its one line of JSON, takes the demo account from that and then adopts the
 * settings the server has written. Test controls go through `post`, which turns the client's
 * callback into a blocking call.
 */
#include "tests/api/DevServer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <future>

#include "base/Deployment.h"
#include "base/net/ZRHttpClient.h"

using namespace zr::autonetwork;

DevServer::DevServer() : folder_(state_.path()) {
    // Drops the path's last character, since the code here and the tests put their own "/" after
    // the folder.
    folder_.pop_back();
    const json::Document ready(start());
    EXPECT_TRUE(ready["ready"].asBool()) << "the development server did not start";
    account_ = ready["account"].asString();
    password_ = ready["password"].asString();
    adoptSettings();
}

DevServer::~DevServer() {
    // Closing the pipe ends the server's input, on which `--exit-with-input` makes it finish. The
    // wait must come second, or it would block on a server that is still running.
    close(input_);
    waitpid(process_, nullptr, 0);
}

std::string DevServer::start() {
    int input[2] = {};
    int output[2] = {};
    // The child keeps only the two ends that are duplicated onto its standard streams. If it
    // inherited the writing end of its own input, closing ours would never end that input.
    EXPECT_TRUE(pipe2(input, O_CLOEXEC) == 0 && pipe2(output, O_CLOEXEC) == 0);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, VANTOR_SOURCE_DIR);
    const char* command[] = {
        "/usr/bin/python3",  "-m",   "tools.devserver", "--state", folder_.c_str(), "--test-controls",
        "--exit-with-input", nullptr};
    EXPECT_EQ(posix_spawn(&process_, command[0], &actions, nullptr, const_cast<char**>(command), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    // With our copy closed, the read below ends if the server dies before it has written a line,
    // and the caller then finds no "ready".
    close(output[1]);
    input_ = input[1];

    std::string line;
    for (char next = 0; read(output[0], &next, 1) == 1 && next != '\n';) line += next;
    close(output[0]);
    return line;
}

/// Through the environment, so that a child process gets them too.
void DevServer::adoptSettings() const {
    std::ifstream file(folder_ + "/environment");
    // Splits each line at its first "=" and strips the single quotes: NAME='a=b' sets NAME to a=b.
    for (std::string name, value; std::getline(file, name, '=') && std::getline(file, value);) {
        std::erase(value, '\'');
        setenv(name.c_str(), value.c_str(), 1);
    }
    // Loaded only now, so that this process works with the variables just set.
    deployment() = Deployment::load();
}

json::Document DevServer::control(const std::string& command, const std::string& members) const {
    // Sent at once and not queued, so a control does not wait behind the app's own requests.
    return json::Document(post(deployment().apiUrl + "_test/" + command, "{" + members + "}", false));
}

void DevServer::answer(const std::string& path, const std::string& members) const {
    control("answer", R"("path":")" + path + R"(",)" + members);
}

json::Document DevServer::requests(const std::string& path, int count) const {
    return control("requests", R"("path":")" + path + R"(","count":)" + std::to_string(count));
}

std::string post(const std::string& url, const std::string& body, bool queued) {
    // Shared because a callback held in a `std::function` must be copyable, and a promise is not.
    const auto reply = std::make_shared<std::promise<std::string>>();
    auto future = reply->get_future();

    auto* request = new ZRHttpRequest;
    request->setRequestType(ZRHttpRequest::Type::Post);
    request->setUrl(url);
    request->setBody(body);
    request->setResponseCallback([reply](ZRHttpClient*, ZRHttpResponse* response) {
        // A request without a URL is bound to fail; `ApiTest::events` sends one merely to wait for
        // the queue.
        EXPECT_TRUE(response->isSucceed() || response->getHttpRequest()->getUrl().empty()) << response->getBody();
        reply->set_value(std::string(response->getBody()));
    });
    ZRHttpClient* client = ZRHttpClient::getInstance();
    queued ? client->send(request) : client->sendImmediate(request);
    request->release();
    return future.get();
}
