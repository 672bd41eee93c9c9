/*
 * Keeps the installed app and its pending early work in two globals, both null at first.
 */
#include "platform/engine/Application.h"

#include <utility>

namespace engine {
namespace {

Application* installed = nullptr;
void (*earlyWork)() = nullptr;

}  // namespace

Application* Application::current() {
    return installed;
}

void Application::install(std::unique_ptr<Application> application) {
    // `installed` already holds the new app while the old one's destructor runs.
    delete std::exchange(installed, application.release());
}

void Application::setEarlyWork(void (*work)()) {
    earlyWork = work;
}

void Application::doEarlyWork() {
    if (auto* work = std::exchange(earlyWork, nullptr)) work();
}

}  // namespace engine
