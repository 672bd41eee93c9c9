/*
 * Splits a movement's name into one-character keywords, replacing the earlier ones on each call.
 */
#include "model/Catalogue.h"

#include "base/StringUtils.h"

void MovementDataItem::initKeyword() {
    keywords.clear();
    for (std::string& character : zr::StringUtils::splitCharacters(movement_name)) {
        keywords.push_back({.keyword = std::move(character)});
    }
}
