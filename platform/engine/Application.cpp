#include "platform/engine/Application.h"

#include <utility>

namespace engine {
namespace {

Application* installed = nullptr;

}  // namespace

Application* Application::current() {
    return installed;
}

void Application::install(std::unique_ptr<Application> application) {
    delete std::exchange(installed, application.release());
}

}  // namespace engine
