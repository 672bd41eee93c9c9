#include <gmock/gmock.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/SAXParser.h"
#include "base/ZRFileUtils-android.h"
#include "platform/android/Assets.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace testing;
using namespace zr;

class Files : public Test {
protected:
    Files() { FileUtilsAndroid::setassetmanager(android::assetManagerOver(assets.path())); }

    ReadStatus statusOf(const std::string& name) {
        std::string text;
        ResizableBufferAdapter<std::string> buffer(&text);
        return files.getContents(name, &buffer);
    }

    ValueMap mapOf(const std::string& xml) { return files.getValueMapFromData(xml.data(), xml.size()); }

    TempFolder assets;
    WritableFolder folder;
    FileUtils& files = *FileUtils::getInstance();
};

TEST_F(Files, SearchListsAreCompleted) {
    files.setSearchPaths({"fonts", "/data/x", ""});
    EXPECT_THAT(files.getSearchPaths(), ElementsAre("assets/fonts/", "/data/x/", "assets/"));
    files.setSearchPaths({"a"});
    files.addSearchPath("b", true);
    EXPECT_THAT(files.getSearchPaths(), ElementsAre("assets/b/", "assets/a/", "assets/"));
    files.setSearchResolutionsOrder({"hd"});
    files.addSearchResolutionsOrder("sd");
    EXPECT_THAT(files.getSearchResolutionsOrder(), ElementsAre("hd/", "", "sd/"));
}

TEST_F(Files, NamesResolveInOrderAndOnlyHitsAreCached) {
    files.setSearchPaths({"fonts", folder.path()});
    files.setSearchResolutionsOrder({"hd"});
    EXPECT_FALSE(files.isFileExist("sub/a.txt"));

    folder.write("sub/hd/a.txt", "written");
    assets.write("fonts/sub/a.txt", "plain");
    const std::string sharp = assets.write("fonts/sub/hd/a.txt", "sharp");
    EXPECT_EQ(files.getStringFromFile("sub/a.txt"), "sharp");
    EXPECT_TRUE(files.removeFile(sharp));
    EXPECT_EQ(files.fullPathForFilename("sub/a.txt"), "assets/fonts/sub/hd/a.txt");
    files.purgeCachedEntries();
    EXPECT_EQ(files.getDataFromFile("sub/a.txt").view(), "plain");

    EXPECT_TRUE(files.isDirectoryExist("sub/"));
    EXPECT_FALSE(files.isDirectoryExist("assets/fonts")) << "it holds only folders";
}

TEST_F(Files, NamesAreRewritten) {
    for (const auto& [name, rewritten] : {std::pair{"a/b/../c.png", "a/c.png"},
                                          {"a/../../b", "../b"},
                                          {"../a/../b", "../a/../b"},
                                          {"a/b/../..", ""},
                                          {"a/b.png", "a/b.png"}}) {
        EXPECT_EQ(files.getNewFilename(name), rewritten);
    }
    EXPECT_EQ(files.getFileExtension("A/B.PNG"), ".png");
    EXPECT_EQ(files.getFileExtension("none"), "");

    for (const int version : {2, 1}) {
        const ValueMap lookup{{"metadata", ValueMap{{"version", version}}}, {"filenames", ValueMap{{"old", "new"}}}};
        ASSERT_TRUE(files.writeToFile(lookup, assets.path("lookup.plist")));
        files.loadFilenameLookupDictionaryFromFile("lookup.plist");
        EXPECT_EQ(files.fullPathFromRelativeFile("old", "dir/file"), version == 1 ? "dir/new" : "dir/old");
    }
}

TEST_F(Files, ReadingTellsWhatWentWrong) {
    EXPECT_EQ(statusOf(folder.write("empty", "")), ReadOk);
    EXPECT_EQ(statusOf(""), ReadNoFile);
    EXPECT_EQ(statusOf("missing"), ReadOpenError);
    EXPECT_EQ(statusOf(folder.path("missing")), ReadOpenError);
    // The kernel gives such files the size of a page, whatever they hold.
    const std::string shorter = "/sys/devices/system/cpu/online";
    if (files.getFileSize(shorter) > 100) {
        EXPECT_EQ(statusOf(shorter), ReadIncomplete);
        EXPECT_TRUE(files.getDataFromFile(shorter).view().ends_with('\n'));
    }
    EXPECT_EQ(files.getFileSize("missing"), 0);
    EXPECT_EQ(files.getFileSize(folder.path("missing")), -1);
}

TEST_F(Files, WritingReportsFailure) {
    EXPECT_TRUE(files.writeStringToFile("abc", folder.path("a")));
    EXPECT_TRUE(files.renameFile(folder.path(), "a", "b"));
    EXPECT_EQ(files.getFileSize(folder.path("b")), 3);
    EXPECT_FALSE(files.renameFile(folder.path(), "a", "b"));
    EXPECT_FALSE(files.writeDataToFile(Data::Null, folder.path("no/folder")));
    EXPECT_FALSE(files.writeStringToFile("abc", "/dev/full"));
    EXPECT_FALSE(files.writeValueVectorToFile({1}, "/dev/full"));
}

TEST_F(Files, CreatesDirectories) {
    EXPECT_TRUE(files.createDirectory(folder.path("a/b/c")));
    EXPECT_TRUE(files.isDirectoryExist(folder.path("a/b/c")));
    EXPECT_FALSE(files.createDirectory(folder.write("file", "")));
    EXPECT_FALSE(files.createDirectory(folder.path("file/below")));

    char before[PATH_MAX];
    ASSERT_TRUE(getcwd(before, sizeof before) && chdir(folder.path().c_str()) == 0);
    EXPECT_TRUE(files.createDirectory("bare"));
    ASSERT_EQ(chdir(before), 0);
    EXPECT_TRUE(files.isDirectoryExist(folder.path("bare")));
}

TEST_F(Files, RemovesExactlyOneTreeAndFollowsNoLink) {
    folder.write("kept/file", "safe");
    folder.write("a; 'b'/deep/file", "");
    ASSERT_TRUE(folder.run("ln -s ../kept \"a; 'b'/link\" && ln -s kept link"));
    EXPECT_TRUE(files.removeDirectory(folder.path("a; 'b'")));
    EXPECT_FALSE(files.isDirectoryExist(folder.path("a; 'b'")));
    EXPECT_TRUE(files.removeDirectory(folder.path("link/")));
    EXPECT_EQ(folder.read("kept/file"), "safe");

    EXPECT_TRUE(files.removeDirectory(folder.path("never there")));
    EXPECT_FALSE(files.removeDirectory("/proc/self/fdinfo"));
}

TEST_F(Files, ReadsAnArchiveOfAnotherWriterAndNoticesDamage) {
    folder.write("make.py", R"(
import zipfile
with zipfile.ZipFile("a.zip", "w") as archive:
    archive.writestr("dir/Packed", "x" * 5000, zipfile.ZIP_DEFLATED)
    archive.writestr("stored", "intact")
    archive.writestr("empty", "")
)");
    ASSERT_TRUE(folder.run("/usr/bin/python3 make.py"));
    const auto entry = [&](const char* name) {
        int size = -1;
        unsigned char* block = files.getFileDataFromZip(folder.path("a.zip"), name, &size);
        std::string text = block ? std::string(block, block + size) : "failed with " + std::to_string(size);
        std::free(block);
        return text;
    };
    EXPECT_EQ(entry("dir/Packed"), std::string(5000, 'x'));
    EXPECT_EQ(entry("stored"), "intact");
    EXPECT_EQ(entry("empty"), "");
    EXPECT_EQ(entry("dir/packed"), "failed with 0");

    std::string bytes = folder.read("a.zip");
    folder.write("a.zip", bytes.replace(bytes.find("intact"), 6, "broken"));
    EXPECT_EQ(entry("stored"), "failed with 0");
}

TEST_F(Files, PropertyListsComeBackAsWritten) {
    const ValueVector list{"x<&", true, ValueVector{false}, ValueMap{{"k", 0.5}}, ""};
    const ValueMap map{{"n", 5}, {"list", list}, {"inner", ValueMap{{"a", ValueMap{}}, {"b", -1}}}};
    ValueMap withUnwritable = map;
    withUnwritable["unsigned"] = 1u;
    ASSERT_TRUE(files.writeValueMapToFile(withUnwritable, folder.path("map")));
    ASSERT_TRUE(files.writeValueVectorToFile(list, folder.path("list")));

    EXPECT_EQ(files.getValueMapFromFile(folder.path("map")), map);
    EXPECT_EQ(files.getValueVectorFromFile(folder.path("list")), list);
    EXPECT_THAT(folder.read("map"), HasSubstr(".dtd\"/>\n"));
    EXPECT_THAT(files.getValueMapFromFile(folder.path("list")), IsEmpty());
    EXPECT_THAT(files.getValueVectorFromFile(folder.path("map")), IsEmpty());
}

TEST_F(Files, OddPropertyListsAreSurvived) {
    EXPECT_EQ(mapOf("<dict><key>a</key><date>x</date><integer>12abc</integer></dict>"), (ValueMap{{"a", 12}}));
    EXPECT_EQ(mapOf("<plist><true/><dict><key>a</key></dict><real>0.123456789</real><array><true/></array></plist>"),
              (ValueMap{{"a", 0.123456789}}));
    EXPECT_THAT(mapOf("<dict><key>a</key><true/>"), IsEmpty());
}

TEST(SAXParser, BothParsersSendTheSameEventsAndRefuseMalformedXml) {
    struct Recorder : SAXDelegator {
        void startElement(void*, const char* name, const char** attributes) override {
            events += std::string("(") + name;
            for (; *attributes; ++attributes) events += std::string(" ") + *attributes;
        }
        void endElement(void*, const char* name) override { events += std::string(name) + ")"; }
        void textHandler(void*, const char* text, unsigned length) override {
            events += "'" + std::string(text, length) + "'";
        }
        std::string events;
    };
    for (const auto& [text, events] :
         {std::pair{"\xEF\xBB\xBF<?xml version='1.0'?><a x='1'><!--c-->t&amp;<b/></a>", "(a x 1't&'(bb)a)"},
          {"<a><b></a>", ""},
          {"text", ""}}) {
        for (const bool intrusive : {false, true}) {
            Recorder recorder;
            SAXParser parser;
            parser.setDelegator(&recorder);
            std::vector<char> xml(text, text + std::strlen(text));
            EXPECT_EQ(intrusive ? parser.parseIntrusive(xml.data(), xml.size()) : parser.parse(xml.data(), xml.size()),
                      *events != '\0')
                << text;
            EXPECT_EQ(recorder.events, events);
        }
    }
}

}  // namespace
