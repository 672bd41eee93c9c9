/*
 * Keeps settings as text in one XML document in memory and stores it as an enciphered file. A
 * getter reaches its element through textForKey and getXMLNodeForKey, which loads the file at the
 * first need. A typed setter passes text to setValueForKey, which changes the document and then
 * flushes it, or leaves that to an open Batch. The state is static and shared under storeMutex,
 * which is recursive because these methods call each other while holding it. getInstance comes
 * first, as it sets the path that loading and writing use.
 */
#include "base/XmlDefault.h"

#include <openssl/evp.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "base/Base64.h"
#include "base/Deployment.h"
#include "base/Numbers.h"
#include "base/ZRFileUtils.h"
#include "platform/engine/Files.h"
#include "platform/engine/Format.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

constexpr auto fileName = "VantorDefault.crypto";
constexpr auto rootName = "xmlDefaultRoot";
constexpr std::size_t aesKeySize = 16;
constexpr std::size_t aesBlockSize = 16;

std::recursive_mutex storeMutex;

enum class Direction { decipher, encipher };

/// A value as text that the parser reads back as it was. The parser turns a carriage return into a line feed, and
/// drops a text that is only white space, so those go out as character references: every carriage return, and the
/// first character of such a text.
std::string escaped(std::string_view value) {
    // Bytes of multi-byte characters are negative where char is signed, and isspace is undefined
    // for them, hence c > 0.
    const bool blank = std::ranges::all_of(value, [](char c) { return c > 0 && std::isspace(c); });
    std::string written;
    for (const char c : value) {
        switch (c) {
            case '<': written += "&lt;"; break;
            case '>': written += "&gt;"; break;
            case '&': written += "&amp;"; break;
            case '\r': written += "&#13;"; break;
            default:
                if (blank && written.empty()) {
                    // One reference is enough: two spaces become "&#32;" and a plain space, which
                    // is no longer white space alone to the parser.
                    written += "&#" + std::to_string(c) + ';';
                } else {
                    written += c;
                }
        }
    }
    return written;
}

/// The file's text, in the layout of the files in use: the declaration, the root, and a line for each element under
/// it, with its text when its first node is one. Whatever else the document holds, which another program may have
/// put there, stays out, and so does markup: a text that was read as CDATA is written as plain text.
std::string printed(const XMLElement& root) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + std::string(root.Name());
    const XMLElement* element = root.FirstChildElement();
    if (!element) return text + "/>\n";
    text += ">\n";
    for (; element; element = element->NextSiblingElement()) {
        const std::string name = element->Name();
        const tinyxml2::XMLNode* first = element->FirstChild();
        if (first && first->ToText()) {
            text += "    <" + name + '>' + escaped(first->Value()) + "</" + name + ">\n";
        } else {
            text += "    <" + name + "/>\n";
        }
    }
    return text + "</" + root.Name() + ">\n";
}

/// AES-128 over each whole block on its own. A shorter tail stays plain: that is the format of the files in use.
bool applyCipher(std::string& bytes, Direction direction) {
    const std::string& CryptoKeyCfg = deployment().settingsKey;
    // Of a longer key, AES-128 reads the first 16 bytes. With a shorter one, flush writes nothing
    // and loadDocument parses nothing.
    if (CryptoKeyCfg.size() < aesKeySize) return false;

    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const auto* key = reinterpret_cast<const unsigned char*>(CryptoKeyCfg.data());
    auto* blocks = reinterpret_cast<unsigned char*>(bytes.data());
    // Rounded down to whole blocks: of 100 bytes, 96 go through the cipher and the last 4 stay as
    // they are.
    int size = static_cast<int>(bytes.size() - bytes.size() % aesBlockSize);
    // The buffer is changed in place. Without padding its length stays the same and no block is
    // held back, so no final call is needed.
    return cipher &&
           EVP_CipherInit_ex(cipher.get(), EVP_aes_128_ecb(), nullptr, key, nullptr,
                             direction == Direction::encipher) &&
           EVP_CIPHER_CTX_set_padding(cipher.get(), 0) && EVP_CipherUpdate(cipher.get(), blocks, &size, blocks, size);
}

}  // namespace

std::string& XmlDefault::_filePath = *new std::string;

XmlDefault* XmlDefault::getInstance() {
    std::lock_guard lock(storeMutex);
    initXMLFilePath();
    if (_xmlDefault) return _xmlDefault;
    // A file handed to the writer before is the one to read.
    engine::files::waitForWrites();
    if (!isXMLFileExist() && !createXMLFile()) return nullptr;

    _xmlDefault = new XmlDefault;
    // Writes the document that createXMLFile has just started. When the file exists but is not
    // loaded yet, there is no document, and flush returns at once.
    _xmlDefault->flush();
    return _xmlDefault;
}

// Waits first, so that a later getInstance finds the last values on disk. Pointers from an earlier
// getInstance are dead after this.
void XmlDefault::destroyInstance() {
    std::lock_guard lock(storeMutex);
    engine::files::waitForWrites();
    delete std::exchange(_xmlDoc, nullptr);
    delete std::exchange(_xmlDefault, nullptr);
    _isFilePathInitialized = false;
    _unreadable = false;
}

// Just the exact text "true" is true: a stored "1" gives false, not the fallback.
bool XmlDefault::getBoolForKey(const char* key, bool fallback) {
    const std::string text = textForKey(key);
    return text.empty() ? fallback : text == "true";
}

int XmlDefault::getIntegerForKey(const char* key, int fallback) {
    const std::string text = textForKey(key);
    return text.empty() ? fallback : std::atoi(text.c_str());
}

float XmlDefault::getFloatForKey(const char* key, float fallback) {
    return static_cast<float>(getDoubleForKey(key, fallback));
}

double XmlDefault::getDoubleForKey(const char* key, double fallback) {
    const std::string text = textForKey(key);
    return text.empty() ? fallback : zr::utils::atof(text.c_str());
}

std::string XmlDefault::getStringForKey(const char* key, const std::string& fallback) {
    const std::string text = textForKey(key);
    return text.empty() ? fallback : text;
}

zr::Data XmlDefault::getDataForKey(const char* key, const zr::Data& fallback) {
    const std::string text = textForKey(key);
    if (text.empty()) return fallback;

    unsigned char* bytes = nullptr;
    const int size = zr::base64Decode(reinterpret_cast<const unsigned char*>(text.data()), text.size(), &bytes);
    if (!bytes) return fallback;
    zr::Data data;
    data.fastSet(bytes, size);
    return data;
}

void XmlDefault::setValueForKey(const char* key, const char* value) {
    if (!key || !value) return;

    std::lock_guard lock(storeMutex);
    XMLElement* root = nullptr;
    XMLDocument* document = nullptr;
    XMLElement* element = getXMLNodeForKey(key, &root, &document);
    // There is no root when the file was empty or gave no document. createXMLFile refills the same
    // XMLDocument, so the pointer obtained above still leads to the new root. If either step
    // fails, the value is dropped.
    if (!root) {
        // An unreadable file is given up, or no session could ever be stored again; but not overwritten.
        if (!keepUnreadableFileAside() || !createXMLFile()) return;
        root = document->RootElement();
    }
    if (!element) element = root->InsertNewChildElement(key);
    element->SetText(value);
    if (_openBatches > 0) {
        _unwritten = true;
    } else {
        flush();
    }
}

// The destructor releases this lock, so a batch must end on the thread that opened it.
XmlDefault::Batch::Batch() {
    storeMutex.lock();
    ++_openBatches;
}

XmlDefault::Batch::~Batch() {
    // When an inner batch ends, the count goes from 2 to 1 and the test stops there, so _unwritten
    // is still set for the outer one.
    if (--_openBatches == 0 && std::exchange(_unwritten, false) && _xmlDefault) _xmlDefault->flush();
    storeMutex.unlock();
}

void XmlDefault::setBoolForKey(const char* key, bool value) {
    setValueForKey(key, value ? "true" : "false");
}

void XmlDefault::setIntegerForKey(const char* key, int value) {
    setStringForKey(key, std::to_string(value));
}

void XmlDefault::setFloatForKey(const char* key, float value) {
    setDoubleForKey(key, value);
}

// to_string gives six decimals: 0.1234567 is stored as "0.123457".
void XmlDefault::setDoubleForKey(const char* key, double value) {
    setStringForKey(key, std::to_string(value));
}

void XmlDefault::setStringForKey(const char* key, const std::string& value) {
    setValueForKey(key, value.c_str());
}

void XmlDefault::setDataForKey(const char* key, const zr::Data& value) {
    char* text = nullptr;
    zr::base64Encode(value.getBytes(), value.getSize(), &text);
    setValueForKey(key, text);
    std::free(text);
}

// The text is made under the lock, so a later set cannot change what the writer thread gets.
// Without a root nothing is written, so a file that gave no document is not replaced by an empty
// one.
void XmlDefault::flush(std::string path) {
    std::lock_guard lock(storeMutex);
    if (!_xmlDoc || !_xmlDoc->RootElement()) return;

    // The terminator is part of the file.
    std::string bytes = printed(*_xmlDoc->RootElement()) + '\0';
    if (path.empty()) path = _filePath;
    if (applyCipher(bytes, Direction::encipher)) {
        engine::files::writeLater(path, std::move(bytes));
    } else {
        std::printf("can not write xml file");
    }
}

void XmlDefault::initXMLFilePath() {
    std::lock_guard lock(storeMutex);
    if (_isFilePathInitialized) return;
    _filePath = zr::FileUtils::getInstance()->getWritablePath() + fileName;
    _isFilePathInitialized = true;
}

std::string XmlDefault::getXMLFilePath() {
    std::lock_guard lock(storeMutex);
    return _filePath;
}

bool XmlDefault::isXMLFileExist() {
    return access(getXMLFilePath().c_str(), R_OK) == 0;
}

// Clear destroys the nodes but keeps the XMLDocument, so document pointers stay valid and element
// pointers do not.
bool XmlDefault::createXMLFile() {
    std::lock_guard lock(storeMutex);
    if (!_xmlDoc) _xmlDoc = new XMLDocument;
    _xmlDoc->Clear();
    return _xmlDoc->InsertEndChild(_xmlDoc->NewDeclaration()) && _xmlDoc->InsertEndChild(_xmlDoc->NewElement(rootName));
}

XMLElement* XmlDefault::getXMLNodeForKey(const char* key, XMLElement** root, XMLDocument** doc, std::string) {
    if (!key) return nullptr;

    std::lock_guard lock(storeMutex);
    // A failed load still leaves a document, so the file is not read again until destroyInstance
    // drops it.
    const bool readable = _xmlDoc || loadDocument();
    *doc = _xmlDoc;
    *root = _xmlDoc->RootElement();
    if (*root) return (*root)->FirstChildElement(key);
    std::printf(readable ? "read root node error" : "can not read xml file");
    return nullptr;
}

// Needs _xmlDoc to be null, or the earlier document would be lost. The new one is set before
// reading, because getXMLNodeForKey uses it even after a false result.
bool XmlDefault::loadDocument() {
    _xmlDoc = new XMLDocument;
    std::string bytes(zr::FileUtils::getInstance()->getDataFromFile(_filePath).view());
    if (bytes.empty()) return false;
    if (applyCipher(bytes, Direction::decipher)) _xmlDoc->Parse(bytes.c_str());
    // An empty file has returned above with the flag unset, as it holds nothing to keep. True is
    // returned even if the bytes did not parse.
    _unreadable = !_xmlDoc->RootElement();
    return true;
}

bool XmlDefault::keepUnreadableFileAside() {
    if (!_unreadable) return true;
    // errno must be read before another call changes it. ENOENT means the file is gone, so a new
    // one may be written. After other errors the flag stays set, and the next set tries again.
    if (const std::string aside = engine::files::keepAside(_filePath); !aside.empty()) {
        engine::log("The settings file %s cannot be read: it is kept as %s, and the settings start empty.",
                    _filePath.c_str(), aside.c_str());
    } else if (errno != ENOENT) {
        engine::log("The settings file %s cannot be read, nor kept aside: %s. No setting is stored.", _filePath.c_str(),
                    std::strerror(errno));
        return false;
    }
    _unreadable = false;
    return true;
}

// Returns a copy made under the lock, since another thread may change or delete the element
// afterwards.
std::string XmlDefault::textForKey(const char* key) {
    std::lock_guard lock(storeMutex);
    XMLElement* root = nullptr;
    XMLDocument* document = nullptr;
    const XMLElement* element = getXMLNodeForKey(key, &root, &document);
    return element && element->GetText() ? element->GetText() : "";
}
