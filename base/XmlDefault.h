#pragma once

#include <string>

#include "base/Data.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

/// The enciphered settings file in the writable directory. Any thread may use it.
///
/// Keys are valid XML element names. The file is read once, and every set rewrites it, unless a `Batch` is open: the
/// writer thread of `engine::files::writeLater` writes it, so that no caller waits for the disk, and the getters see
/// the new values at once. A getter gives its fallback for a key that is null, absent or empty. A file that cannot be
/// read gives an empty store, and the first set moves it aside, to the first free name of
/// "VantorDefault.crypto.unreadable", "VantorDefault.crypto.unreadable-2" and so on, before it writes a new one.
class XmlDefault {
public:
    /// While one is open, this thread has the store to itself and sets are not written; the end of the outermost
    /// writes them all at once, so that a kill leaves all of them or none.
    class Batch {
    public:
        Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch();
    };

    /// Creates the file when there is none.
    static XmlDefault* getInstance();
    /// Forgets the document and its place, as the end of a run does, once the file is written.
    static void destroyInstance();

    bool getBoolForKey(const char* key, bool fallback = false);
    int getIntegerForKey(const char* key, int fallback = 0);
    float getFloatForKey(const char* key, float fallback = 0);
    double getDoubleForKey(const char* key, double fallback = 0);
    std::string getStringForKey(const char* key, const std::string& fallback = "");
    zr::Data getDataForKey(const char* key, const zr::Data& fallback = zr::Data::Null);

    void setValueForKey(const char* key, const char* value);
    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);
    void setDataForKey(const char* key, const zr::Data& value);

    /// Hands the document to the writer thread for that path, or for the settings file when the path is empty.
    void flush(std::string path = "");

    static void initXMLFilePath();
    static std::string getXMLFilePath();
    static bool isXMLFileExist();
    /// Starts an empty document in memory.
    static bool createXMLFile();
    /// The key's element, or null. `root` becomes null when the file could not be read.
    static tinyxml2::XMLElement* getXMLNodeForKey(const char* key, tinyxml2::XMLElement** root,
                                                  tinyxml2::XMLDocument** doc, std::string = "");

private:
    XmlDefault() = default;

    static bool loadDocument();
    /// Moves a file that was read but is unreadable to a name beside it, where no write replaces it. False when it
    /// stays, and must not be overwritten.
    static bool keepUnreadableFileAside();
    static std::string textForKey(const char* key);

    // Nothing here has a destructor, because the HTTP worker may still be running when the process ends.
    static inline tinyxml2::XMLDocument* _xmlDoc = nullptr;
    static inline bool _isFilePathInitialized = false;
    static std::string& _filePath;
    static inline XmlDefault* _xmlDefault = nullptr;
    static inline int _openBatches = 0;
    static inline bool _unwritten = false;
    // The file holds bytes that give no document.
    static inline bool _unreadable = false;
};
