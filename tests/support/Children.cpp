#include "tests/support/Children.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;

std::string endingOf(pid_t child) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return "hanging";
    }
    if (ended != child) return "lost";
    if (WIFEXITED(status)) return "code " + std::to_string(WEXITSTATUS(status));
    return "signal " + std::to_string(WTERMSIG(status));
}

}  // namespace

std::map<std::string, int> endingsOf(int children, const std::function<void(int)>& child) {
    std::map<std::string, int> endings;
    for (int number = 0; number < children; ++number) {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            child(number);
            std::_Exit(100);
        }
        ++endings[pid < 0 ? "not started" : endingOf(pid)];
    }
    return endings;
}

std::vector<ExitMoment> exitMomentsOf(const std::function<void()>& start, int code) {
    return {{"before it", [code](int) { std::exit(code); }},
            {"as it starts",
             [start, code](int) {
                 start();
                 std::exit(code);
             }},
            {"while it runs", [start, code](int number) {
                 start();
                 std::this_thread::sleep_for(number * 250us);
                 std::exit(code);
             }}};
}
