#pragma once

#include <string>
#include <utility>

#include "base/ZRFileUtils-android.h"

/// File access whose writable directory is known without a Java side.
class WritableFolder final : public zr::FileUtilsAndroid {
public:
    static void use(std::string folder) { setDelegate(new WritableFolder(std::move(folder))); }

    std::string getWritablePath() const override { return folder_ + "/"; }

private:
    explicit WritableFolder(std::string folder) : folder_(std::move(folder)) { init(); }

    std::string folder_;
};
