/*
 * Looks up wording through the shared `LanguageCfg`, with the enumerator's number as key.
 */
#include "app/Text.h"

#include "base/LanguageCfg.h"

std::string tr(Text::Id id) {
    return LanguageCfg::GetInstance()->getLanguageStringForID(id, 0, false);
}
