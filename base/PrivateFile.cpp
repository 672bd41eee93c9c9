/*
 * Writes to a temporary file beside the target and renames it over the target only after write,
 * fsync and close have succeeded.
 */
#include "base/PrivateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace zr {

bool writePrivateFile(const std::string& path, std::string_view bytes) {
    const std::string temporary = path + ".tmp";
    unlink(temporary.c_str());
    // O_EXCL makes open fail on an existing name, so the owner-only mode applies to a newly made
    // file.
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0) return false;

    const bool written = write(file, bytes.data(), bytes.size()) == std::ssize(bytes) && fsync(file) == 0;
    if (close(file) == 0 && written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    unlink(temporary.c_str());
    return false;
}

}  // namespace zr
