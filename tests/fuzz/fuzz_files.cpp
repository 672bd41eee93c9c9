// The files that the app reads back from its own folders, and the helpers of UTF-8 text. The first byte chooses the
// file: the settings file, its XML enciphered here so that the mutations reach the XML, or as it lies on the disk; the
// key/value store's file; the language file; a text for the string helpers and the checks of the forms, whose
// conversions must agree; a value that each store must give back as it was set, after a restart; or the heart rates
// that wait for the server, as the key/value store keeps them.
#include <openssl/evp.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/UploadJournal.h"
#include "base/LanguageCfg.h"
#include "base/StringUtils.h"
#include "base/XCaseStringUtil.h"
#include "base/XmlDefault.h"
#include "base/XmlParser.h"
#include "base/regexmatch.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Utf8.h"
#include "tests/support/TempFolder.h"

namespace {

enum Kind { settingsXml, settingsFile, values, language, text, stored, uploads, kinds };

/// Names the property that failed, as the report of an abort shows no line.
void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "Does not hold: %s\n", property);
    std::abort();
}

const WritableFolder& folder() {
    static const WritableFolder folder;
    return folder;
}

/// The whole blocks as the store enciphers them, under the first 16 bytes of the test's key; a shorter tail stays
/// plain.
std::string enciphered(std::string bytes) {
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    auto* blocks = reinterpret_cast<unsigned char*>(bytes.data());
    int size = static_cast<int>(bytes.size() / 16 * 16);
    const auto* key = reinterpret_cast<const unsigned char*>(WritableFolder::settingsKey);
    if (!EVP_EncryptInit_ex(cipher.get(), EVP_aes_128_ecb(), nullptr, key, nullptr) ||
        !EVP_CIPHER_CTX_set_padding(cipher.get(), 0) || !EVP_EncryptUpdate(cipher.get(), blocks, &size, blocks, size)) {
        std::abort();
    }
    return bytes;
}

void readSettings(const std::string& file) {
    folder().write("VantorDefault.crypto", file);
    XmlDefault::destroyInstance();
    XmlDefault* store = XmlDefault::getInstance();
    if (!store) return;
    for (const char* key : {"user_id", "token", "shopid", "sex", "nickname"}) {
        (void)store->getBoolForKey(key);
        (void)store->getIntegerForKey(key);
        (void)store->getFloatForKey(key);
        (void)store->getDoubleForKey(key);
        (void)store->getStringForKey(key);
        (void)store->getDataForKey(key);
    }
    // A set edits the document that was read, or replaces one that cannot be read, and writes it readable.
    store->setStringForKey("token", "a<b&c");
    store->setIntegerForKey("user_id", 7);
    XmlDefault::destroyInstance();
    store = XmlDefault::getInstance();
    require(store->getStringForKey("token") == "a<b&c" && store->getIntegerForKey("user_id") == 7,
            "the settings file reads back after a set");
    // An input that leaves memory behind has the fuzzer look for leaks, which takes longer than the input.
    XmlDefault::destroyInstance();
    // Where an unreadable file was kept aside, so that the next one takes the same name.
    std::remove(folder().path("VantorDefault.crypto.unreadable").c_str());
}

void readValues(const std::string& file) {
    const std::string path = folder().write("values.store", file);
    const engine::KeyValueStore store(path);
    (void)store.size();
    for (const char* key : {"a", "id", "time"}) {
        (void)store.getString(key);
        (void)store.getInt(key);
        (void)store.getInt64(key);
        (void)store.getDouble(key);
        (void)store.getBool(key);
    }
    // Where a file that is not whole was kept aside, so that the next one takes the same name.
    std::remove((path + ".unreadable").c_str());
}

void readLanguage(const std::string& file) {
    const std::string path = folder().write("language.xml", file);
    XmlParser parser;
    if (!parser.OpenFile(path.c_str())) return;
    std::vector<std::string> tables;
    parser.GetNodes(tables);
    LanguageCfg texts;
    texts.getConfig(&parser);
    XmlParser::Records records;
    parser.GetNodeRecords("languages", records);
    // The later of two texts of an id counts.
    std::map<int, std::string> expected;
    for (auto& record : records) expected[std::atoi(record["id"].c_str())] = record["string"];
    for (const auto& [id, string] : expected) {
        require(texts.getLanguageStringForID(id) == string, "a text is found by its id");
        std::string escaped;
        for (const char c : string) escaped += c == '|' ? '\n' : c == '^' ? '\t' : c;
        require(texts.getLanguageStringForID(id, 12, true) == escaped + " 12", "a text with a number and escapes");
        std::vector<std::string> pieces;
        XmlParser::parseField(string, "|", pieces);
        std::string joined;
        for (const std::string& piece : pieces) joined += piece + '|';
        require(joined == string || joined == string + '|', "the pieces of a field make it up");
    }
    XmlParser::Records table;
    (void)XmlParser::GetConfig(path.c_str(), "languages", table);
}

void readText(const std::string& bytes) {
    namespace strings = zr::StringUtils;
    const std::u32string characters = engine::utf8::decode(bytes);
    const std::string encoded = engine::utf8::encode(characters);
    // What is left of ill-formed text is well-formed.
    std::u32string check;
    require(strings::UTF8ToUTF32(encoded, check) && check == characters, "decoding leaves well-formed text");
    if (std::u32string points; strings::UTF8ToUTF32(bytes, points)) {
        require(points == characters && encoded == bytes, "both decoders agree on well-formed text");
        std::u16string units;
        std::string back;
        require(strings::UTF8ToUTF16(bytes, units) && strings::UTF16ToUTF8(units, back) && back == bytes,
                "UTF-16 and back");
        // These read up to the first NUL.
        const std::string head = bytes.substr(0, bytes.find('\0'));
        const std::size_t count = engine::utf8::decode(head).size();
        require(strings::StringUTF8(bytes).getAsCharSequence() == head, "StringUTF8 keeps the text");
        require(strings::StringUTF8(bytes).length() == count, "StringUTF8 counts the characters");
        require(strings::getCharacterCountInUTF8String(bytes) == static_cast<int>(count), "the count of characters");
    }
    std::string joined;
    for (const std::string& piece : strings::splitCharacters(bytes)) joined += piece;
    require(joined == bytes, "splitting loses nothing");

    std::u16string units;
    std::u32string points;
    std::string again;
    if (strings::UTF8ToUTF16(bytes, units)) {
        strings::UTF16ToUTF8(units, again);
        strings::UTF16ToUTF32(units, points);
        std::vector<char16_t> vector = strings::getChar16VectorFromUTF16String(units);
        (void)strings::getIndexOfLastNotChar16(vector, u' ');
        for (char16_t unit : vector) (void)(strings::isUnicodeSpace(unit) || strings::isCJKUnicode(unit));
        strings::trimUTF16Vector(vector);
    }
    if (strings::UTF8ToUTF32(bytes, points)) strings::UTF32ToUTF16(points, units);
    strings::UTF32ToUTF8(characters, again);
    // What the fuzzer makes of UTF-16 and UTF-32 directly.
    strings::UTF16ToUTF8(std::u16string(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2), again);
    strings::UTF32ToUTF8(std::u32string(reinterpret_cast<const char32_t*>(bytes.data()), bytes.size() / 4), again);

    (void)strings::getCharacterCountInUTF8String(bytes);
    (void)strings::splitCharacters(bytes);
    (void)strings::split(bytes, ',');
    strings::StringUTF8 edited(bytes);
    edited.insert(edited.length() / 2, bytes);
    edited.deleteChar(0);
    edited.deleteChar(edited.length());
    (void)edited.getAsCharSequence();

    if (XCaseStringUtil* cut = XCaseStringUtil::create(bytes)) {
        (void)cut->sub(1, 3, true);
        (void)cut->sub(cut->getLength() - 1, cut->getLength() + 1, false);
    }
    engine::drainReleasePool();

    // What one types into a field: the checks' patterns take long over a long text, and no field holds one.
    const std::string typed = bytes.substr(0, 64);
    for (auto check :
         {regexmatch::checkNickname, regexmatch::checkShopname, regexmatch::checkMobilePhone, regexmatch::checkAmount,
          regexmatch::checkPassword, regexmatch::checkVerifyCode, regexmatch::checkA2Z, regexmatch::checkBoxNumber}) {
        (void)check(typed);
    }
    for (auto filter :
         {regexmatch::filterNullCharacter, regexmatch::filterVINCharacters, regexmatch::filterBoxCharacters}) {
        (void)filter(typed);
    }
}

/// The text up to its first NUL, as the settings store takes a C string.
void storeAndReadBack(const std::string& bytes) {
    const std::string text = bytes.substr(0, bytes.find('\0'));
    XmlDefault::destroyInstance();
    XmlDefault::getInstance()->setStringForKey("nickname", text);
    XmlDefault::destroyInstance();
    require(XmlDefault::getInstance()->getStringForKey("nickname") == text, "the settings store keeps a text");
    XmlDefault::destroyInstance();

    const std::string path = folder().path("values.store");
    std::remove(path.c_str());
    std::remove((path + ".2").c_str());
    {
        engine::KeyValueStore store(path);
        // The value of a key that the text names, and then those of the fixed keys, which it may name too.
        store.setString(bytes, "key");
        store.setString("text", bytes);
        double real = 0;
        std::int64_t whole = 0;
        std::memcpy(&real, bytes.data(), std::min(bytes.size(), sizeof real));
        std::memcpy(&whole, bytes.data(), std::min(bytes.size(), sizeof whole));
        store.setDouble("real", std::isfinite(real) ? real : 0);
        store.setInt("whole", whole);
        store.flush();
    }
    const engine::KeyValueStore store(path);
    const bool ownKey = bytes != "text" && bytes != "real" && bytes != "whole";
    require(store.getString("text") == bytes && (!ownKey || store.getString(bytes) == "key"),
            "the key/value store keeps a text");
    double real = 0;
    std::int64_t whole = 0;
    std::memcpy(&real, bytes.data(), std::min(bytes.size(), sizeof real));
    std::memcpy(&whole, bytes.data(), std::min(bytes.size(), sizeof whole));
    require(store.getDouble("real", 1) == (std::isfinite(real) ? real : 0), "the key/value store keeps a decimal");
    require(store.getInt64("whole", 1) == whole, "the key/value store keeps an integer");
}

/// What is read is kept as it was read.
void readUploads(const std::string& text) {
    const UploadJournal journal = UploadJournal::decode(text);
    const std::string written = journal.encode();
    require(UploadJournal::decode(written).encode() == written, "the unsent uploads read back as they were written");
    // A device may hold anything, rates may not: a batch with the device's bytes for rates is taken whole or refused,
    // and what is taken is what the outbox can read back.
    for (const UploadJournal::Entry& entry : journal.entries()) {
        require(numberList::read(entry.upload.rates).has_value() && !entry.upload.rates.empty(),
                "the rates of a line that is read are a list of numbers");
        HeartRateUpload odd = entry.upload;
        odd.rates = odd.device;
        UploadJournal one;
        const bool carried = !odd.rates.empty() && numberList::read(odd.rates).has_value();
        require(one.add(odd, entry.owner) == carried, "only rates that cannot be read back are refused");
        const UploadJournal read = UploadJournal::decode(one.encode());
        require(read.entries().size() == (carried ? 1u : 0u) && (!carried || read.entries()[0].upload == odd),
                "taken rates read back as they were added");
    }
    // A line is read as itself whatever lines that were damaged stand before it.
    UploadJournal good;
    good.add({.student = 1, .course = 2, .device = "Strap\n:", .phase = 1, .rates = "70", .begin = 3, .end = 4}, {});
    const UploadJournal after = UploadJournal::decode(text + "\n" + good.encode());
    require(!after.empty() && after.entries().back().upload == good.entries()[0].upload,
            "a good line is read after any other");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The folder, and the settings key, come before any store.
    (void)folder();
    const std::string content(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % kinds) {
        case settingsXml: readSettings(enciphered(content)); break;
        case settingsFile: readSettings(content); break;
        case values: readValues(content); break;
        case language: readLanguage(content); break;
        case text: readText(content); break;
        case stored: storeAndReadBack(content); break;
        default: readUploads(content);
    }
    return 0;
}
