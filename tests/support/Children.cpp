#include "tests/support/Children.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <optional>
#include <string_view>
#include <thread>

#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

/// Makes this program a spawned child: "CALL NUMBER GIVEN", the call of its test that it is a child of, its number
/// and what it was handed.
constexpr std::string_view childVariable = "VANTOR_TEST_CHILD";

int callsInThisTest = 0;

/// A child tells its call by its place among the calls of its test, so each run of a test counts anew, also the
/// runs that --gtest_repeat makes.
class CallCounter final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { callsInThisTest = 0; }
};

[[maybe_unused]] const bool counting = (testing::UnitTest::GetInstance()->listeners().Append(new CallCounter), true);

/// A child that has been started, and when it is to be ended by force.
struct Started {
    pid_t pid;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + 30s;
};

/// How the child ended, or nothing while it runs and has time left.
std::optional<std::string> endingOf(const Started& child) {
    int status = 0;
    pid_t ended = waitpid(child.pid, &status, WNOHANG);
    if (ended == 0 && std::chrono::steady_clock::now() < child.deadline) return std::nullopt;
    if (ended == 0) {
        kill(child.pid, SIGKILL);
        waitpid(child.pid, &status, 0);
        return "hanging";
    }
    if (ended != child.pid) return "lost";
    if (WIFEXITED(status)) return "code " + std::to_string(WEXITSTATUS(status));
    return "signal " + std::to_string(WTERMSIG(status));
}

/// This process's environment for a child, which runs its one test however this process was asked to run its tests.
std::vector<std::string> environmentOfChild(const std::string& child, const std::string& temporary) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view line = *variable;
        const std::string_view name = line.substr(0, line.find('='));
        if (name.starts_with("GTEST_") || name == "TMPDIR" || name == childVariable) continue;
        environment.emplace_back(line);
    }
    environment.push_back("TMPDIR=" + temporary);
    environment.push_back(std::string(childVariable) + '=' + child);
    return environment;
}

/// Starts this program to run the current test alone, its output but the standard error going nowhere.
pid_t spawnChild(const std::vector<std::string>& environment) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + '.' + test->name();
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* arguments[] = {program_invocation_name, filter.data(), disabled.data(), nullptr};
    std::vector<char*> variables;
    for (const std::string& variable : environment) variables.push_back(const_cast<char*>(variable.c_str()));
    variables.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, arguments, variables.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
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
        if (pid < 0) {
            ++endings["not started"];
            continue;
        }
        const Started started{pid};
        std::optional<std::string> ending;
        while (!(ending = endingOf(started))) std::this_thread::sleep_for(1ms);
        ++endings[*ending];
    }
    return endings;
}

std::map<std::string, int> endingsOfSpawned(int children, const std::string& given,
                                            const std::function<void(int, const std::string&)>& child) {
    const int call = callsInThisTest++;
    if (const char* spawned = std::getenv(childVariable.data())) {
        int itsCall = -1;
        int number = 0;
        int givenAt = 0;
        std::sscanf(spawned, "%d %d %n", &itsCall, &number, &givenAt);
        if (itsCall != call) return {};
        child(number, spawned + givenAt);
        std::_Exit(100);
    }
    // A few at a time: a child starts a program anew, and often a server of its own.
    constexpr std::size_t atOnce = 4;
    std::map<std::string, int> endings;
    std::list<std::pair<Started, TempFolder>> running;
    for (int number = 0; number < children || !running.empty();) {
        for (; number < children && running.size() < atOnce; ++number) {
            auto& [started, temporary] = running.emplace_back();
            started.pid = spawnChild(environmentOfChild(
                std::to_string(call) + ' ' + std::to_string(number) + ' ' + given, temporary.path()));
            if (started.pid < 0) {
                ++endings["not started"];
                running.pop_back();
            }
        }
        std::this_thread::sleep_for(1ms);
        std::erase_if(running, [&](const auto& child) {
            const std::optional<std::string> ending = endingOf(child.first);
            if (ending) ++endings[*ending];
            return ending.has_value();
        });
    }
    return endings;
}

std::map<std::string, int> endingsOfSpawned(int children, const std::function<void(int)>& child) {
    return endingsOfSpawned(children, "", [&child](int number, const std::string&) { child(number); });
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
