/*
 * Checks the settings store XmlDefault by the file it leaves on disk, and Deployment by the
 * problems it names. The fixture gives each test its own folder, and restart() drops the single
 * instance, so the next store() has to load the file again. Sets reach the file at once, which
 * lets a test read it right after. The openssl command line reads and writes the same format
 * independently of the store.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <future>

#include "base/Deployment.h"
#include "base/XmlDefault.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;
using namespace testing;

constexpr auto fileName = "VantorDefault.crypto";

class Settings : public Test {
protected:
    static XmlDefault& store() { return *XmlDefault::getInstance(); }
    // What the instance holds in memory goes with it. A test that changes the file behind the
    // store has to call this first, or reads would still be answered from memory.
    static void restart() { XmlDefault::destroyInstance(); }

    // Only whole 16-byte blocks are enciphered and the rest follows as it is. The empty settings
    // take 58 bytes: 48 enciphered and 10 plain.
    std::string decipheredByOpenssl() const {
        const std::string bytes = folder.read(fileName);
        const std::size_t whole = bytes.size() / 16 * 16;
        folder.write("blocks", bytes.substr(0, whole));
        // An ASSERT macro returns without a value, so a function that returns a string can only
        // use EXPECT. The -nopad option is needed because the blocks carry no padding.
        EXPECT_TRUE(
            folder.run("openssl enc -d -aes-128-ecb -nopad -K 30313233343536373839616263646566 <blocks >plain"));
        return folder.read("plain") + bytes.substr(whole);
    }

    /// Writes the settings file that another program would write for this text.
    void encipherByOpenssl(const std::string& text) const {
        const std::size_t whole = text.size() / 16 * 16;
        folder.write("plain", text.substr(0, whole));
        EXPECT_TRUE(
            folder.run("openssl enc -e -aes-128-ecb -nopad -K 30313233343536373839616263646566 <plain >blocks"));
        folder.write(fileName, folder.read("blocks") + text.substr(whole));
    }

    WritableFolder folder;
};

// Reading a key with no file there already creates one with an empty root. The content ends in a
// zero byte, which the s suffix keeps in the expected text. Setting shopid again changes it in
// place, so it stays ahead of token.
TEST_F(Settings, FileIsEncipheredXmlWithAPlainTail) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    EXPECT_EQ(store().getIntegerForKey("user_id"), 0);
    EXPECT_EQ(decipheredByOpenssl(), declaration + "<xmlDefaultRoot/>\n\0"s);

    store().setIntegerForKey("shopid", 3);
    store().setStringForKey("token", "a<b&c");
    store().setDoubleForKey("ratio", 1.5);
    store().setIntegerForKey("shopid", 12);
    EXPECT_EQ(decipheredByOpenssl(), declaration +
                                         "<xmlDefaultRoot>\n"
                                         "    <shopid>12</shopid>\n"
                                         "    <token>a&lt;b&amp;c</token>\n"
                                         "    <ratio>1.500000</ratio>\n"
                                         "</xmlDefaultRoot>\n\0"s);

    struct stat status;
    ASSERT_EQ(stat(folder.path(fileName).c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions: the owner may read and write,
    // nobody else anything.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// An empty text reads as if the key were missing, so cleared gives its fallback. A null key is
// ignored by a set and gives the fallback on a get. A text that is no boolean reads as false, even
// with a fallback of true.
TEST_F(Settings, EveryTypeSurvivesARestart) {
    zr::Data bytes;
    // The length is passed because the first byte is zero and would end a C string.
    bytes.copy(reinterpret_cast<const unsigned char*>("\0\xFF\n!"), 4);
    store().setDataForKey("bytes", bytes);
    store().setBoolForKey("flag", true);
    store().setFloatForKey("single", 0.25f);
    store().setDoubleForKey("huge", 1e200);
    store().setStringForKey("name", " 张 <伟> ");
    store().setStringForKey("cleared", "x");
    store().setStringForKey("cleared", "");
    store().setStringForKey(nullptr, "ignored");
    restart();

    EXPECT_EQ(store().getDataForKey("bytes").view(), bytes.view());
    EXPECT_TRUE(store().getBoolForKey("flag"));
    EXPECT_FALSE(store().getBoolForKey("name", true));
    EXPECT_EQ(store().getFloatForKey("single"), 0.25f);
    EXPECT_EQ(store().getDoubleForKey("huge"), 1e200);
    EXPECT_EQ(store().getStringForKey("name"), " 张 <伟> ");
    EXPECT_EQ(store().getStringForKey("cleared", "fallback"), "fallback");
    EXPECT_EQ(store().getIntegerForKey(nullptr, 5), 5);
}

// XML turns a carriage return into a line feed and drops text that is only white space, unless they are written as
// references.
TEST_F(Settings, ATextOfAnyCharactersSurvivesARestart) {
    // The text with &#13; spelled out has to come back as those five characters and not as a
    // carriage return, so its ampersand must be escaped as well.
    for (const std::string& text : {"a\r\nb"s, "\r"s, " "s, "\t\n "s, "  x\r"s, "&#13; \x01"s}) {
        store().setStringForKey("name", text);
        restart();
        EXPECT_EQ(store().getStringForKey("name", "fallback"), text);
    }
}

TEST_F(Settings, UnreadableFileGivesFallbacksUntilASetReplacesIt) {
    store().setIntegerForKey("old", 1);
    const std::string sound = folder.read(fileName);
    // The sound file has 92 bytes, 80 of them in blocks. Its first 70 keep 64 in blocks, and the
    // six after them, once part of a block, now stand where plain text is expected.
    for (const std::string& damaged : {""s, sound.substr(0, 70), std::string(sound.rbegin(), sound.rend())}) {
        restart();
        folder.write(fileName, damaged);
        EXPECT_EQ(store().getIntegerForKey("old", -1), -1);
        // A read leaves the damaged file as it is; only the set below replaces it.
        EXPECT_EQ(folder.read(fileName), damaged);

        store().setIntegerForKey("new", 2);
        restart();
        EXPECT_EQ(store().getIntegerForKey("new"), 2);
    }
}

// What another program wrote beside the root, and any markup in a value, is not ours to write back: a set writes the
// root and its values, each as text.
TEST_F(Settings, AFileThatAnotherProgramWroteIsWrittenBackReadable) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const struct {
        std::string file, token, written;
    } cases[] = {
        {"<?xml version=\"1.0\"?><n/>;</a>\0"s, "t", declaration + "<n>\n    <token>t</token>\n</n>\n\0"s},
        {"<xmlDefaultRoot><shopid>12</shopid>;</xmlDefaultRoot>\n<!--note-->\0"s, "t",
         declaration + "<xmlDefaultRoot>\n    <shopid>12</shopid>\n    <token>t</token>\n</xmlDefaultRoot>\n\0"s},
        {"<xmlDefaultRoot><token><![CDATA[old]]></token></xmlDefaultRoot>\0"s, "a]]>b\r",
         declaration + "<xmlDefaultRoot>\n    <token>a]]&gt;b&#13;</token>\n</xmlDefaultRoot>\n\0"s},
        {"<xmlDefaultRoot a=\"1\"><token><b>bold</b>old</token><shopid>3<x/></shopid><e/></xmlDefaultRoot>\0"s, "t",
         declaration +
             "<xmlDefaultRoot>\n    <token>t</token>\n    <shopid>3</shopid>\n    <e/>\n</xmlDefaultRoot>\n\0"s},
    };
    for (const auto& [file, token, written] : cases) {
        restart();
        encipherByOpenssl(file);
        store().setStringForKey("token", token);
        EXPECT_EQ(decipheredByOpenssl(), written) << file;
        restart();
        EXPECT_EQ(store().getStringForKey("token"), token) << file;
    }
}

// The second damaged file gets the suffix -2, so it does not overwrite the first one kept, which
// the last line checks again.
TEST_F(Settings, AnUnreadableFileIsKeptAsideWhenASetReplacesIt) {
    store().setIntegerForKey("old", 1);
    const std::string sound = folder.read(fileName);
    const struct {
        std::string damaged, aside;
    } cases[] = {{sound.substr(0, 70), "VantorDefault.crypto.unreadable"},
                 {std::string(sound.rbegin(), sound.rend()), "VantorDefault.crypto.unreadable-2"}};
    for (const auto& [damaged, aside] : cases) {
        restart();
        folder.write(fileName, damaged);
        EXPECT_EQ(store().getIntegerForKey("old", -1), -1);

        // Capturing starts after the read, so the message has to come from the set.
        internal::CaptureStderr();
        store().setIntegerForKey("new", 2);
        EXPECT_THAT(internal::GetCapturedStderr(),
                    AllOf(HasSubstr(folder.path(fileName) + " cannot be read"), HasSubstr(folder.path(aside))));
        EXPECT_EQ(folder.read(aside), damaged);
        restart();
        EXPECT_EQ(store().getIntegerForKey("new"), 2);
    }
    EXPECT_EQ(folder.read(cases[0].aside), cases[0].damaged);
}

// Opening a pipe to read waits until someone opens it to write, so a store that opened it like a
// file would hang.
TEST_F(Settings, AFileThatIsNotARegularFileIsTakenAsMissing) {
    store().setIntegerForKey("old", 1);
    restart();
    const std::string path = folder.path(fileName);
    // mkfifo fails if the name is already taken.
    std::remove(path.c_str());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);

    // Runs on another thread so that a hang becomes a failure after ten seconds and does not stall
    // the whole run.
    auto read = std::async(std::launch::async, [] { return store().getIntegerForKey("old", -1); });
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "reading a pipe hangs";
        // Opening and closing the write end gives a blocked reader its end of file. Without it,
        // get() below would wait forever.
        close(open(path.c_str(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_EQ(read.get(), -1);
    store().setIntegerForKey("new", 2);
    restart();
    EXPECT_EQ(store().getIntegerForKey("new"), 2);
}

// The hard link names the same file on disk. Had the set written into that file, the link would
// show the new content too.
TEST_F(Settings, FileIsReplacedNotRewritten) {
    store().setIntegerForKey("n", 1);
    const std::string before = folder.read(fileName);
    ASSERT_TRUE(folder.run("ln VantorDefault.crypto same-file"));
    store().setIntegerForKey("n", 2);
    EXPECT_EQ(folder.read("same-file"), before);
    EXPECT_NE(folder.read(fileName), before);
}

// A record is sound without a caFile, but one that is named has to exist. A URL needs https, a
// host and a closing slash. The message names the variable and must not repeat its value, which
// the word looked for below would give away.
TEST(Deployment, NamesAMissingOrMalformedSettingWithoutShowingIt) {
    const Deployment sound{"https://a.example/v1/", "https://b.example/", "0123456789abcdef",
                           WritableFolder::settingsKey};
    EXPECT_EQ(sound.problem(), "");

    const struct {
        std::string Deployment::*field;
        const char* value;
        const char* message;
    } cases[] = {
        {&Deployment::apiUrl, "", "VANTOR_API_URL is not set"},
        {&Deployment::apiUrl, "http://a.example/", "VANTOR_API_URL is malformed"},
        {&Deployment::apiUrl, "https:///", "VANTOR_API_URL is malformed"},
        {&Deployment::secondUrl, "https://b.example", "VANTOR_SECOND_URL is malformed"},
        {&Deployment::signSalt, "secret6789abcdef", "VANTOR_SIGN_SALT is malformed"},
        {&Deployment::settingsKey, "secret", "VANTOR_SETTINGS_KEY is malformed"},
        {&Deployment::caFile, "/no/such/file", "VANTOR_CA_FILE is malformed"},
    };
    for (const auto& [field, value, message] : cases) {
        // A fresh copy for each case leaves exactly one field wrong.
        Deployment record = sound;
        record.*field = value;
        EXPECT_THAT(record.problem(), AllOf(StartsWith(message), Not(HasSubstr("secret"))));
    }
}

TEST(Deployment, EnvironmentOverridesTheBuild) {
    setenv("VANTOR_SECOND_URL", "https://other.example/", true);
    EXPECT_EQ(Deployment::load().secondUrl, "https://other.example/");
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run. EXPECT does not return on failure, so this line is reached either way.
    unsetenv("VANTOR_SECOND_URL");
}

}  // namespace
