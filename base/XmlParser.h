#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
}

/// Reads tables from an XML file: each child of the root is a table, whose children's attributes are its records.
class XmlParser {
public:
    using Records = std::vector<std::map<std::string, std::string>>;
    enum ConfigResult { configRead = 0, configUnreadable = -2, configWithoutNode = -3 };

    XmlParser();
    ~XmlParser();

    /// False when the file is missing or malformed.
    bool OpenFile(const char* path, bool = false);
    void CloseFile();

    /// The names of the root's children.
    bool GetNodes(std::vector<std::string>& names) const;
    /// Appends the records of the first table of that name.
    bool GetNodeRecords(const char* nodeName, Records& records) const;
    /// Opens the file and reads one table; gives a `ConfigResult`.
    static int GetConfig(const char* path, const char* nodeName, Records& records);

    /// Appends the pieces between a one-character separator. An empty last piece is left out.
    static void parseField(const std::string& text, const char* separator, std::vector<std::string>& pieces);

private:
    std::unique_ptr<tinyxml2::XMLDocument> document_;
};
