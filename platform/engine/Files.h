#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Where the app's files lie, and the few operations on them that it needs. Paths are set on the main thread.
namespace engine::files {

/// The folder of the packed files, against which relative search paths are resolved.
void setAssetRoot(const std::string& directory);
void setWritablePath(const std::string& directory);
/// Ends in a slash.
const std::string& writablePath();
/// The folders in which `locate` looks, in this order, before it tries the asset root itself.
void setSearchPaths(std::vector<std::string> directories);

/// The full path of an existing file, given by name or by full path; "" when there is none.
std::string locate(const std::string& name);
inline bool exists(const std::string& name) {
    return !locate(name).empty();
}
std::optional<std::string> read(const std::string& name);

/// What `readAtMost` found at a path.
struct Found {
    enum class Kind { nothing, file, notAFile, tooLarge, unreadable };
    Kind kind = Kind::nothing;
    /// The file's bytes.
    std::string content;
    /// Why it could not be read.
    int error = 0;
};
/// Reads the file at that path, unless it holds more than `maxBytes`: a larger one is not read at all.
Found readAtMost(const std::string& path, std::size_t maxBytes);

/// Moves what lies at the path, a file that cannot be read or a folder in a file's place, to the first free name of
/// "PATH.unreadable", "PATH.unreadable-2" and so on, where no write replaces it. Gives that name, or "" and errno when
/// it stays. The files named by `path` and one of the `companions`, as the journal of a database, belong to it: each
/// that lies there goes with it, to the name with that ending, which none of them has taken before.
std::string keepAside(const std::string& path, std::initializer_list<std::string_view> companions = {});

/// Replaces the file in one step: a kill or a power cut at any moment leaves the old content or the new. Only its owner
/// may read it. A link under the name is replaced, never written through.
bool writeAtomically(const std::string& path, std::string_view content);

/// Hands the content to the one writer thread, which replaces the file as `writeAtomically` does, so that the caller
/// waits for no disk. Content for a path that still waits is replaced: the latest wins. Any thread.
void writeLater(const std::string& path, std::string content);
/// As `writeLater`, for content that may lie in either of two files: it replaces `first`, or `second` when `first`
/// cannot be written, and content handed later for the same two files takes its place, waiting or failed. `landed`
/// hears on the writer thread, after each try, whether the content reached one of them.
void writeEitherLater(const std::string& first, const std::string& second, std::string content,
                      std::function<void(bool landed)> landed);
/// Returns once everything handed to `writeLater` so far is on the disk, or has failed to get there. What failed stays
/// with the writer thread, which tries it again every second until it lands or newer content replaces it.
void waitForWrites();
/// Whether the last write of that file failed, and it has not reached the disk since.
bool failing(const std::string& path);

/// Removes the files that `createUnique` made for `writeAtomically` and for downloads in that folder, which a kill
/// leaves behind. Call it before anything writes there.
void removeLeftovers(const std::string& directory);

/// A new file, for this process alone, whose name is `prefix` and a few random characters; never a link. Gives its
/// descriptor and name, or -1 and "".
struct NewFile {
    int descriptor = -1;
    std::string path;
};
NewFile createUnique(const std::string& prefix);
bool remove(const std::string& path);
bool rename(const std::string& from, const std::string& to);
/// Renames `from` onto `to` as `rename` does, in one step; the file that `to` named is let go of on the writer thread,
/// as freeing the blocks of a large one would hold the caller up for tens of milliseconds. A link at `to` is replaced.
bool replace(const std::string& from, const std::string& to);
/// Puts what was written to the file on the disk.
bool sync(int descriptor);
/// Makes the renames in the folder of that file last through a power cut.
bool syncFolderOf(const std::string& path);

}  // namespace engine::files
