// Runs the app without a window, on the simulated clock, by commands from standard input.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "platform/desktop/Phone.h"
#include "platform/engine/Clock.h"
#include "tools/drive/Demo.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Words.h"

namespace {

constexpr engine::Size usualScreen{750, 1334};
constexpr auto usage =
    "Usage: vantor-drive FOLDER [--height POINTS] [--scale FACTOR] [--clock 'YYYY-MM-DD HH:MM:SS']\n"
    "       vantor-drive --list\n";

struct Options {
    std::string folder;
    engine::Size screen = usualScreen;
    /// Pixels for each pixel of the screen, as a window fitted to a smaller display shows it.
    float scale = 1;
    /// The local time at which the simulated clock starts, in place of the machine's.
    std::optional<std::time_t> start;
};

std::optional<std::time_t> localTime(const std::string& text) {
    std::tm fields = {};
    const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &fields);
    if (!end || *end) return std::nullopt;
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

std::optional<Options> parse(const drive::Words& arguments) {
    if (arguments.empty() || arguments[0].starts_with('-') || arguments.size() % 2 == 0) return std::nullopt;
    Options options{.folder = arguments[0]};
    for (std::size_t i = 1; i < arguments.size(); i += 2) {
        const std::string& value = arguments[i + 1];
        if (arguments[i] == "--height") {
            const int height = drive::toInteger(value).value_or(0);
            if (height <= 0) return std::nullopt;
            options.screen.height = static_cast<float>(height);
        } else if (arguments[i] == "--scale") {
            const double scale = drive::toNumber(value).value_or(0);
            if (!(scale > 0 && scale <= 4)) return std::nullopt;
            options.scale = static_cast<float>(scale);
        } else if (arguments[i] == "--clock") {
            options.start = localTime(value);
            if (!options.start) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

int listDemos() {
    for (const demo::Entry& entry : demo::entries()) {
        std::printf(R"({"screen":%d,"name":"%s","variant":"%s","pictured_after":%g})"
                    "\n",
                    entry.screen, entry.name.c_str(), entry.variant.c_str(), entry.picturedAfter);
    }
    return EXIT_SUCCESS;
}

/// Beside the app's folder, where a later run of the same folder finds it: a phone's boot clock goes on across starts
/// of its apps, also when the clock is simulated, which runs ahead of the machine's.
std::string bootClockFile(const Options& options) {
    std::string folder = options.folder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder + ".boot-clock";
}

/// Through a rename, as a kill may come at any moment.
void keepBootClock(const Options& options) {
    const std::string path = bootClockFile(options);
    std::ofstream(path + ".new") << std::fixed << engine::clock::bootSeconds();
    std::rename((path + ".new").c_str(), path.c_str());
}

int serve(const Options& options) {
    std::FILE* answers = drive::reserveOutput();
    double bootBefore = 0;
    std::ifstream(bootClockFile(options)) >> bootBefore;
    engine::clock::simulate(bootBefore);
    if (options.start) engine::clock::setUnixTime(*options.start);
    desktop::Phone phone(desktop::Phone::Mode::driven);
    if (!drive::launch(phone, options.folder, options.screen, options.scale)) return EXIT_FAILURE;

    for (std::string line; std::getline(std::cin, line);) {
        const std::string answer = drive::execute(phone, line);
        // Before the answer, which a kill may follow at once.
        keepBootClock(options);
        std::fprintf(answers, "%s\n", answer.c_str());
        std::fflush(answers);
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    const drive::Words arguments(argv + 1, argv + argc);
    if (arguments == drive::Words{"--list"}) return listDemos();
    if (const auto options = parse(arguments)) return serve(*options);
    std::fputs(usage, stderr);
    return EXIT_FAILURE;
}
