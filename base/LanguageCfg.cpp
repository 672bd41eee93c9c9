/*
 * Loads texts from an XML file into a map by id and serves them from there; a file that does not
 * open leaves the map as it was.
 */
#include "base/LanguageCfg.h"

#include <cstdlib>

#include "base/XmlParser.h"
#include "platform/engine/Files.h"

void LanguageCfg::init(const char* fileName) {
    XmlParser parser;
    if (parser.OpenFile(engine::files::locate(fileName).c_str())) getConfig(&parser);
}

void LanguageCfg::getConfig(XmlParser* parser) {
    XmlParser::Records records;
    parser->GetNodeRecords("languages", records);
    for (auto& record : records) {
        // An id that does not begin with a number is stored under 0.
        const int id = std::atoi(record["id"].c_str());
        texts_[id] = std::make_shared<LanguageInfo>(LanguageInfo{id, record["string"]});
    }
}

std::string LanguageCfg::getLanguageStringForID(int id, int number, bool escapes) const {
    const auto entry = texts_.find(id);
    if (entry == texts_.end()) return " ";

    std::string text = entry->second->text;
    if (number != 0) text += ' ' + std::to_string(number);
    return escapes ? replace(replace(text, "|", "\n"), "^", "\t") : text;
}

std::string LanguageCfg::replace(std::string text, std::string from, std::string to) {
    // An empty `from` matches everywhere, so the loop would never end.
    if (from.empty()) return text;
    // The search resumes behind the inserted text, so replacing "a" by "aa" turns "aba" into
    // "aabaa" and stops.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}
