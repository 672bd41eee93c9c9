#pragma once

#include <string>

/// A new, empty folder that is removed with this object.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    /// The full path of a name in it; without a name, its own path with a closing slash.
    std::string path(const std::string& name = "") const { return path_ + '/' + name; }
    /// Makes the folders on the way. Gives the full path.
    std::string write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    /// Runs a shell command in the folder; true when it succeeds.
    bool run(const std::string& command) const;

private:
    std::string path_;
};

/// Makes a folder the base library's writable directory, so that a test needs no JVM for that.
void useWritableFolder(const std::string& folder);

/// A temporary folder as the writable directory. The settings store starts afresh in it, under `settingsKey`.
class WritableFolder : public TempFolder {
public:
    static constexpr auto settingsKey = "0123456789abcdefNOTUSED0";

    WritableFolder();
    ~WritableFolder();
};
