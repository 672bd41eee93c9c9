/*
 * Checks text lookup, XML tables, field splitting and the cutting of UTF-8 strings by character or
 * by measured width. Tests that need XML write it into a temporary folder and hand over its path
 * directly or as a search path. The width test sets the asset root before it measures, and takes
 * its limits from measured texts instead of fixed pixel numbers.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "base/LanguageCfg.h"
#include "base/XCaseStringUtil.h"
#include "base/XmlParser.h"
#include "platform/engine/Files.h"
#include "platform/engine/TextBlock.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace testing;

TEST(LanguageCfg, LooksUpTheTextsOfAFileOnTheSearchPaths) {
    const TempFolder folder;
    // The id " 1x" is read as 1 and its text replaces the earlier one; an entry without an id
    // lands under 0. Only the first languages table counts, so 3 stays unknown.
    folder.write("zh/language.xml", R"(<any><other/><languages>
        <a id="1" string="旧"/><b id=" 1x" string="确定"/><a id="2" string="a|b^c"/><a string="no id"/>
        </languages><languages><a id="3" string="ignored"/></languages></any>)");
    engine::files::setSearchPaths({folder.path("zh/")});

    LanguageCfg texts;
    texts.init("missing.xml");
    texts.init("language.xml");
    EXPECT_EQ(texts.getLanguageStringForID(1), "确定");
    EXPECT_EQ(texts.getLanguageStringForID(1, 3), "确定 3");
    EXPECT_EQ(texts.getLanguageStringForID(2), "a|b^c");
    EXPECT_EQ(texts.getLanguageStringForID(2, 0, true), "a\nb\tc");
    EXPECT_EQ(texts.getLanguageStringForID(0), "no id");
    EXPECT_EQ(texts.getLanguageStringForID(3, 7), " ");
    // The result is not scanned again: the first "aa" becomes "a" and the last "a" stays, where a
    // rescan would shrink it to "a".
    EXPECT_EQ(LanguageCfg::replace("aaa", "aa", "a"), "aa");
}

TEST(XmlParser, TellsAnUnreadableFileFromAMissingTable) {
    const TempFolder folder;
    const std::string sound = folder.write("sound", "<r><t><a k='v'/></t><u/></r>");
    XmlParser::Records records;
    EXPECT_EQ(XmlParser::GetConfig(folder.path("missing").c_str(), "t", records), -2);
    EXPECT_EQ(XmlParser::GetConfig(folder.write("malformed", "<r><t>").c_str(), "t", records), -2);
    // Here v is an attribute's value, not an element, so the file reads well but has no such
    // table.
    EXPECT_EQ(XmlParser::GetConfig(sound.c_str(), "v", records), -3);
    EXPECT_EQ(XmlParser::GetConfig(sound.c_str(), "t", records), 0);
    EXPECT_THAT(records, ElementsAre(ElementsAre(Pair("k", "v"))));

    XmlParser parser;
    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(parser.OpenFile(sound.c_str()) && parser.GetNodes(names));
    EXPECT_THAT(names, ElementsAre("t", "u"));
    parser.CloseFile();
    EXPECT_FALSE(parser.GetNodes(names));
}

TEST(XmlParser, AppendsFieldsWithoutAnEmptyLastOne) {
    std::vector<std::string> pieces;
    for (const char* text : {"", "one", "|a||b|"}) XmlParser::parseField(text, "|", pieces);
    EXPECT_THAT(pieces, ElementsAre("one", "", "a", "", "b"));
}

TEST(XCaseStringUtil, CutsBetweenCharactersOfAnyLength) {
    // The last two bytes begin a three-byte character that never ends; together they count as the
    // fifth character.
    const auto* name = XCaseStringUtil::create("阿·😀b\xE4\xB8");
    EXPECT_EQ(name->getLength(), 5);
    EXPECT_EQ(name->sub(1, 3, true), "阿·😀...");
    EXPECT_EQ(name->sub(2, 2, false), "·");
    EXPECT_EQ(name->sub(4, 12, true), "b\xE4\xB8");
    EXPECT_EQ(name->sub(5, 3, true), "...");
}

TEST(XCaseStringUtil, FitsATextToAWidth) {
    engine::files::setAssetRoot(VANTOR_ASSETS);
    const auto fit = [](const char* text, const char* roomFor, bool ellipsis) {
        const int width = static_cast<int>(std::ceil(engine::measureText(roomFor, "", 30).width));
        return XCaseStringUtil::create(text)->sublength("", 30, width, ellipsis);
    };
    EXPECT_EQ(fit("一二三四", "一二三四...", true), "一二三四");
    // The ellipsis takes its share of the width, and a text that exactly fills the rest still
    // loses a character: room for four leaves three.
    EXPECT_EQ(fit("一二三四五六", "一二三四...", true), "一二三...");
    EXPECT_EQ(fit("一二三四五六", "一二三四", false), "一二三");
    EXPECT_EQ(fit("一", "", true), "一");
}

}  // namespace
