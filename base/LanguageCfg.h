#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/Singleton.h"

class XmlParser;

struct LanguageInfo {
    int id = 0;
    std::string text;
};

/// The visible texts by their number. Loaded at start-up; any thread may look one up after that.
class LanguageCfg : public Singleton<LanguageCfg> {
public:
    /// Adds the texts of a file on the engine's search paths, over those of the same id.
    void init(const char* fileName);
    void getConfig(XmlParser* parser);

    /// The text, or " " for an unknown id. A number other than 0 follows it after a blank. With `escapes`, "|" becomes
    /// a line break and "^" a tab.
    std::string getLanguageStringForID(int id, int number = 0, bool escapes = false) const;

    static std::string replace(std::string text, std::string from, std::string to);

private:
    std::map<int, std::shared_ptr<LanguageInfo>> texts_;
};
