#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

/// Small values that survive a restart. Changes reach the file on `flush`, through the writer thread of
/// `files::writeLater`, so that no caller waits for the disk; reads see them at once. Main thread only.
class KeyValueStore {
public:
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
    /// A corrupt file gives an empty store.
    explicit KeyValueStore(std::string path);

    bool has(const std::string& key) const { return values_.contains(key); }
    std::size_t size() const { return values_.size(); }
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    int getInt(const std::string& key, int fallback = 0) const;
    std::int64_t getInt64(const std::string& key, std::int64_t fallback = 0) const;
    double getDouble(const std::string& key, double fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const;

    void setString(const std::string& key, const std::string& value);
    void setInt(const std::string& key, std::int64_t value);
    void setDouble(const std::string& key, double value);
    void setBool(const std::string& key, bool value);
    void erase(const std::string& key);

    /// A kill at any moment leaves the old file or the new one, and may lose the changes of the last moment. A write
    /// that fails is tried again until it lands, while the values stay here. False while the file's last write has
    /// failed: what the store holds is then not on the disk.
    bool flush();

private:
    std::string path_;
    std::map<std::string, std::string> values_;
    bool changed_ = false;
    int openBatches_ = 0;
    bool flushWaits_ = false;
};

}  // namespace engine
