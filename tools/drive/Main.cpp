// Runs the app without a window, on the simulated clock, by commands from standard input.

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/desktop/Phone.h"
#include "tools/drive/Demo.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Words.h"

namespace {

constexpr engine::Size usualScreen{750, 1334};

int listDemos() {
    for (const demo::Entry& entry : demo::entries()) {
        std::printf(R"({"screen":%d,"name":"%s","variant":"%s"})"
                    "\n",
                    entry.screen, entry.name.c_str(), entry.variant.c_str());
    }
    return EXIT_SUCCESS;
}

int serve(const std::string& folder, engine::Size screen) {
    std::FILE* answers = drive::reserveOutput();
    desktop::Phone phone(desktop::Phone::Mode::driven);
    if (!drive::launch(phone, folder, screen)) return EXIT_FAILURE;

    for (std::string line; std::getline(std::cin, line);) {
        std::fprintf(answers, "%s\n", drive::execute(phone, line).c_str());
        std::fflush(answers);
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    const drive::Words arguments(argv + 1, argv + argc);
    if (arguments == drive::Words{"--list"}) return listDemos();
    if (arguments.size() == 1 && !arguments[0].starts_with('-')) return serve(arguments[0], usualScreen);
    if (arguments.size() == 3 && arguments[1] == "--height") {
        const int height = drive::toInteger(arguments[2]).value_or(0);
        if (height > 0) return serve(arguments[0], engine::Size(usualScreen.width, height));
    }
    std::fputs("Usage: vantor-drive FOLDER [--height POINTS]\n       vantor-drive --list\n", stderr);
    return EXIT_FAILURE;
}
