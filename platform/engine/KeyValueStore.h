#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

/// Small values that survive a restart. Changes reach the disk on `flush`, through the writer thread of
/// `files::writeEitherLater`, so that no caller waits for the disk; reads see them at once. Main thread only.
///
/// Each write goes to one of two files by turns, PATH and PATH.2, with its generation and check sum, so that the other
/// holds the write before it: the start reads the newest that is whole, also where the generation has wrapped past
/// its largest, and a file that is damaged or cannot be written leaves the other. A file that is not whole, far larger
/// than any that the store writes, or not a file at all is kept aside, as `files::keepAside` does, and is not read.
class KeyValueStore {
public:
    /// What the app may want to tell its user.
    enum class Trouble {
        /// The start found a file damaged that may have held a later write than the one that it read, or found
        /// nothing whole.
        valuesLost,
        /// A write reached neither file: what the store holds is not on the disk.
        cannotWrite,
    };

    /// While one is open, a `flush` waits for the end of the outermost, so that values set together reach the file
    /// together.
    class Batch {
    public:
        explicit Batch(KeyValueStore& store = get());
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch();

    private:
        KeyValueStore& store_;
    };

    /// The app's store, in the writable path.
    static KeyValueStore& get();
    /// The newest whole file of the two, or an empty store.
    explicit KeyValueStore(std::string path);
    /// What a file may hold at most. The app keeps far less: the index of its downloaded pictures, some hundred bytes
    /// for each, and the state of the class that is taught, while the heart rates that wait for the server are in the
    /// outbox's database; and a file of this size is still read at the start in a fraction of a second.
    static constexpr std::size_t maxFileBytes = 16 << 20;

    bool has(const std::string& key) const { return values_.contains(key); }
    std::size_t size() const { return values_.size(); }
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    int getInt(const std::string& key, int fallback = 0) const;
    std::int64_t getInt64(const std::string& key, std::int64_t fallback = 0) const;
    double getDouble(const std::string& key, double fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const;

    /// A value that would make the file larger than `maxFileBytes` is refused, with a log line, and the one before
    /// stays: the start would not read that file back.
    void setString(const std::string& key, const std::string& value);
    void setInt(const std::string& key, std::int64_t value);
    void setDouble(const std::string& key, double value);
    void setBool(const std::string& key, bool value);
    void erase(const std::string& key);

    /// A kill at any moment leaves the old file or the new one, and may lose the changes of the last moment. A write
    /// that reaches neither file is tried again until it lands, while the values stay here. False while the last write
    /// has reached neither: what the store holds is then not on the disk.
    bool flush();

    /// Hears each trouble once in the life of the store, on the main thread: at once what the start found, and
    /// later the first write that reaches neither file.
    void onTrouble(std::function<void(Trouble)> listener);

private:
    struct Heard;

    std::string paths_[2];
    std::map<std::string, std::string> values_;
    /// The size of the file that the values make.
    std::size_t bytes_ = 0;
    std::uint64_t generation_ = 0;
    int nextPath_ = 0;
    std::shared_ptr<Heard> heard_;
    bool changed_ = false;
    int openBatches_ = 0;
    bool flushWaits_ = false;
};

}  // namespace engine
