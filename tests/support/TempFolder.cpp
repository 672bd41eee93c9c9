/*
 * Makes temporary folders for tests and can turn one into the place where the base library writes.
 * A TempFolder owns its folder from construction to destruction. A WritableFolder adds a file
 * delegate that answers with that folder, and drops the settings store at both ends of its life,
 * so that no test sees the settings of another.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/Deployment.h"
#include "base/XmlDefault.h"
#include "base/ZRFileUtils-android.h"
#include "platform/engine/Files.h"

namespace fs = std::filesystem;

namespace {

class FilesWritingTo final : public zr::FileUtilsAndroid {
public:
    explicit FilesWritingTo(std::string folder) : folder_(std::move(folder)) { init(); }
    std::string getWritablePath() const override { return folder_; }

private:
    std::string folder_;
};

}  // namespace

TempFolder::TempFolder() : path_(fs::temp_directory_path() / "vantor-test-XXXXXX") {
    // Replaces the six X in `path_` itself, which from then on holds the real name.
    if (!mkdtemp(path_.data())) std::abort();
}

// Both wait for the app's writer thread, so that what it was handed is in the folder.

TempFolder::~TempFolder() {
    // A thread that is still running may hand the writer something more while the folder goes.
    std::error_code error;
    for (int attempt = 0; attempt < 3; ++attempt) {
        engine::files::waitForWrites();
        fs::remove_all(path_, error);
        // A destructor must not throw, so failures come back in `error`. After three of them the
        // folder is left behind.
        if (!error) break;
    }
}

std::string TempFolder::write(const std::string& name, const std::string& content) const {
    fs::create_directories(fs::path(path(name)).parent_path());
    // The stream lives only for this statement, so the content is written out and the file closed
    // before the path is returned.
    std::ofstream(path(name), std::ios::binary) << content;
    return path(name);
}

std::string TempFolder::read(const std::string& name) const {
    engine::files::waitForWrites();
    // A file that does not exist reads as an empty string.
    std::ifstream file(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

bool TempFolder::run(const std::string& command) const {
    // The quotes allow spaces in the path, and `&&` keeps the command from running elsewhere when
    // `cd` fails.
    return std::system(("cd '" + path_ + "' && " + command).c_str()) == 0;
}

void useWritableFolder(const std::string& folder) {
    // "/tmp/a" is handed on as "/tmp/a/", so that a name can be put straight after it.
    zr::FileUtils::setDelegate(new FilesWritingTo(folder.ends_with('/') ? folder : folder + '/'));
}

WritableFolder::WritableFolder() {
    deployment().settingsKey = settingsKey;
    useWritableFolder(path());
    // Comes last, so that a store made from here on meets the new key and folder.
    XmlDefault::destroyInstance();
}

// Runs before the destructor of TempFolder, so the store goes while its folder is still there.
WritableFolder::~WritableFolder() {
    XmlDefault::destroyInstance();
    zr::FileUtils::destroyInstance();
}
