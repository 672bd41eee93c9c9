// The part of LogicMgr that asks the Java side for pickers, pictures, the time and the order of names.

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <unordered_map>

#include "api/ZR.h"
#include "app/JavaMgr.h"
#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "app/Text.h"
#include "base/StringUtils.h"
#include "model/Rows.h"
#include "platform/engine/Application.h"
#include "platform/engine/Format.h"
#include "platform/engine/Texture.h"

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void write(JsonWriter& writer, int number) {
    writer.Int(number);
}

void write(JsonWriter& writer, const std::string& text) {
    // Bytes that are not UTF-8 would empty the whole list on its way to Java, not just their own entry.
    std::u16string units;
    const std::size_t length = zr::StringUtils::UTF8ToUTF16(text, units) ? text.size() : 0;
    writer.String(text.data(), static_cast<rapidjson::SizeType>(length));
}

template <class T>
void write(JsonWriter& writer, const std::vector<T>& list) {
    writer.StartArray();
    for (const T& element : list) write(writer, element);
    writer.EndArray();
}

/// A list travels as a JSON object whose only member has the parameter's own name.
template <class T>
JavaParams::value_type listParam(const char* name, const std::vector<T>& list) {
    rapidjson::StringBuffer text;
    JsonWriter writer(text);
    writer.StartObject();
    writer.Key(name);
    write(writer, list);
    writer.EndObject();
    return {name, text.GetString()};
}

void openPicker(FromNativeAction picker, const JavaParams& params = {}) {
    engine::Application::current()->didEnterShortBackground();
    // The clock of a minimised class stops with the frame loop; its next tick adds the time.
    logic().setAppForegroundState(false);
    JavaMgr::sendMessageFromNative(picker, 0, params);
}

void startFrameLoop() {
    engine::Application::current()->willEnterShortForeground();
}

/// Asks the processor to fetch the whole object into the cache, ahead of a move.
template <class T>
void prefetch(const T& object) {
    constexpr std::size_t cacheLine = 64;
    const auto* bytes = reinterpret_cast<const char*>(&object);
    for (std::size_t offset = 0; offset < sizeof(T); offset += cacheLine) __builtin_prefetch(bytes + offset);
}

/// Puts `items[sources[i]]` at `i` for a permutation `sources`, in place, and calls `placed(item, i)` on each item in
/// its new place while it is still in the cache. A studio's records are large and many: a copy of the list in the new
/// order would also have to free the old places, and the records come from all over.
template <class Item, class Placed>
void permute(std::vector<Item>& items, std::vector<std::size_t> sources, Placed placed) {
    // How many moves ahead each cycle asks for its record.
    constexpr int lookahead = 4;
    for (std::size_t start = 0; start < items.size(); ++start) {
        if (sources[start] == start) {
            placed(items[start], start);
            continue;
        }
        Item held = std::move(items[start]);
        std::size_t place = start;
        for (std::size_t from = sources[place]; from != start; from = sources[place]) {
            std::size_t ahead = sources[from];
            for (int step = 1; step < lookahead && ahead != start; ++step) ahead = sources[ahead];
            prefetch(items[ahead]);
            items[place] = std::move(items[from]);
            placed(items[place], place);
            sources[place] = place;
            place = from;
        }
        items[place] = std::move(held);
        placed(items[place], place);
        sources[place] = place;
    }
}

/// Whether the items are those whose order the memo holds: the same ids and names, in the same places.
template <class Item>
bool isRemembered(const NameOrder& memo, const std::vector<Item>& items, int Item::*id, std::string Item::*name) {
    if (memo.ids.size() != items.size()) return false;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (items[index].*id != memo.ids[index] || items[index].*name != memo.names[index]) return false;
    }
    return true;
}

/// Asks Java for the order of the items and remembers it; false, with the memo as it was, when Java names none of them.
template <class Item>
bool askJava(NameOrder& memo, const std::vector<Item>& items, int Item::*id, std::string Item::*name) {
    struct Place {
        std::size_t first;
        std::size_t param;
    };
    std::unordered_map<int, Place> places;
    places.reserve(items.size());
    JavaParams names;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const Item& item = items[index];
        const auto [place, isNew] = places.try_emplace(item.*id, Place{index, names.size()});
        if (isNew) names.emplace_back(std::to_string(item.*id), "");
        names[place->second.param].second = item.*name;
    }

    const json::Document answer(JavaMgr::sortUserList(names));
    std::vector<std::size_t> sources;
    std::vector<std::string> letters;
    sources.reserve(places.size());
    letters.reserve(places.size());
    for (json::View row : answer["rows"]) {
        const auto place = places.find(row["uid"].asInt());
        if (!row["uid"].isInt() || !row["letter"].isString() || place == places.end()) continue;
        sources.push_back(place->second.first);
        letters.push_back(row["letter"].asString());
        // Each once, even should Java name one twice.
        places.erase(place);
    }
    if (sources.empty()) return false;

    memo.ids.resize(items.size());
    memo.names.resize(items.size());
    for (std::size_t index = 0; index < items.size(); ++index) {
        memo.ids[index] = items[index].*id;
        memo.names[index] = items[index].*name;
    }
    memo.sources = std::move(sources);
    memo.letters = std::move(letters);
    memo.places.clear();
    if (memo.sources.size() == items.size()) {
        memo.places.resize(items.size());
        for (std::size_t place = 0; place < items.size(); ++place) memo.places[memo.sources[place]] = place;
    }
    return true;
}

/// Keeps the items that Java names, in its order; all of them, as they are, when it names none. Java's order follows
/// from the ids and names alone, so a list that comes back unchanged, as a reload mostly brings, takes the order that
/// Java gave it last time without asking again: a studio's names are many to hand over and to sort.
template <class Item>
void sortByName(NameOrder& memo, std::vector<Item>& items, int Item::*id, std::string Item::*name,
                std::string Item::*letter = nullptr) {
    if (items.empty() || (!isRemembered(memo, items, id, name) && !askJava(memo, items, id, name))) return;

    const auto placed = [&](Item& item, std::size_t place) {
        if (letter) item.*letter = memo.letters[place];
    };
    if (memo.sources.size() == items.size()) return permute(items, memo.sources, placed);

    std::vector<Item> kept;
    kept.reserve(memo.sources.size());
    for (const std::size_t source : memo.sources) {
        Item& item = kept.emplace_back(std::move(items[source]));
        placed(item, kept.size() - 1);
    }
    items = std::move(kept);
}

/// Reads each row straight into the place that the memo's order gives it, with its letter, while the rows bring the
/// memo's ids and names in the memo's order. False at the first row that does not; the items are then to be read again.
template <class Item>
bool readIntoRememberedPlaces(const NameOrder& memo, json::View rows, std::vector<Item>& items,
                              bool (*read)(json::View, Item&), int Item::*id, std::string Item::*name,
                              std::string Item::*letter) {
    if (rows.size() != memo.places.size()) return false;
    emptyFor(items, rows.size());
    items.resize(rows.size());
    std::size_t index = 0;
    for (json::View row : rows) {
        const std::size_t place = memo.places[index];
        Item& item = items[place];
        if (!read(row, item) || item.*id != memo.ids[index] || item.*name != memo.names[index]) return false;
        if (letter) item.*letter = memo.letters[place];
        ++index;
    }
    return true;
}

template <class Item>
void readByName(NameOrder& memo, json::View rows, std::vector<Item>& items, bool (*read)(json::View, Item&),
                int Item::*id, std::string Item::*name, std::string Item::*letter) {
    if (readIntoRememberedPlaces(memo, rows, items, read, id, name, letter)) return;
    readRows(rows, items, read);
    sortByName(memo, items, id, name, letter);
}

/// Sorts with the memo taken out of its place, and puts back what it learnt.
template <class Sort>
void withMemo(SharedNameOrder& shared, Sort sort) {
    auto [memo, forgotten] = shared.take();
    sort(memo);
    shared.keep(std::move(memo), forgotten);
}

}  // namespace

// ---- Pickers

void LogicMgr::showListPicker(const std::vector<int>& keys, const std::vector<std::string>& values, int tag,
                              const std::string& msgName, int defIdx) {
    openPicker(FromNativeAction_showListPicker, {listParam("vkeyList", keys),
                                                 listParam("vValueList", values),
                                                 {"msgName", msgName},
                                                 {"tag", tag},
                                                 {"defIdx", defIdx}});
}

void LogicMgr::showMultListPicker(const std::vector<std::string>& keys,
                                  const std::vector<std::vector<std::string>>& values, const std::string& msgName,
                                  int leftSpace, int rightSpace, int leftDefIndex, int rightDefIndex,
                                  const std::string& linkCharacter, int multType) {
    openPicker(FromNativeAction_showMultListPicker, {listParam("vkeyList", keys),
                                                     listParam("vValueList", values),
                                                     {"msgName", msgName},
                                                     {"leftSpace", leftSpace},
                                                     {"rightSpace", rightSpace},
                                                     {"leftDefIndex", leftDefIndex},
                                                     {"rightDefIndex", rightDefIndex},
                                                     {"linkCharacter", linkCharacter},
                                                     {"multType", multType}});
}

void LogicMgr::showBirthPicker(const std::string& time, const std::string& msgName, bool limit) {
    openPicker(FromNativeAction_showBirthPicker, {{"time", time}, {"msgName", msgName}, {"limit", limit ? 1 : 0}});
}

void LogicMgr::showClassDatePicker(const std::string& time, const std::string& maxTime, const std::string& msgName,
                                   int interval) {
    openPicker(FromNativeAction_showBirthPicker,
               {{"time", time}, {"maxTime", maxTime}, {"msgName", msgName}, {"interval", interval}});
}

void LogicMgr::showClassTimePicker(const std::string& minTime, const std::string& time, const std::string& maxTime,
                                   const std::string& msgName, int interval) {
    openPicker(
        FromNativeAction_showClassTimePicker,
        {{"minTime", minTime}, {"time", time}, {"maxTime", maxTime}, {"msgName", msgName}, {"interval", interval}});
}

void LogicMgr::showGenderPicker(int gender) {
    openPicker(FromNativeAction_showGenderPicker, {{"gender", gender}});
}

void LogicMgr::showAddressPicker() {
    openPicker(FromNativeAction_showAddressPicker);
}

void LogicMgr::showDatePicker() {
    openPicker(FromNativeAction_showDatePicker);
}

void LogicMgr::showTimePicker() {
    openPicker(FromNativeAction_showTimePicker);
}

void LogicMgr::callbackDatePicker(const std::string&) {
    startFrameLoop();
}

void LogicMgr::callbackTimePicker(const std::string&) {
    startFrameLoop();
}

void LogicMgr::applicationEnterForeground(const std::string& msgName) {
    startFrameLoop();
    if (!msgName.empty()) engine::post(msgName);
}

// ---- Pictures

void LogicMgr::getImageFrom() {
    JavaMgr::sendMessageFromNative(FromNativeAction_getImageFrom, 0, {{"avatar", getAvatarStringID()}});
}

void LogicMgr::uploadAvator(const std::string& path) {
    engine::textures::evict(getAvatarStringID());
    const auto announce = [this](ZRAction, ZRError error, const std::string&, const json::Shared& data) {
        if (error == ZRError_success && data.view()["avatar"].isString()) {
            engine::post(notice::refreshUserAvatar, getAvatarStringID());
        }
    };
    ZR::getInstance()->upload_avator(path, announce, this, true);
}

void LogicMgr::startCameraWithId(int photoId) {
    JavaMgr::sendMessageFromNative(FromNativeAction_startCameraWithId, 0, {{"photoId", photoId}});
}

void LogicMgr::callbackPhotoPath(int photoId, const std::string& path) {
    engine::textures::evict(path);
    engine::post(notice::updatePhotoPath, engine::format("%d|%s", photoId, path.c_str()));
}

std::string LogicMgr::generateQRCode(const std::string& text) {
    return JavaMgr::generateQRCode({{"qrcode", text}});
}

// ---- The phone

void LogicMgr::showAlertMsg(const std::string& msg) {
    JavaMgr::sendMessageFromNative(FromNativeAction_showAlertMsg, 0, {{"msg", msg}});
}

void LogicMgr::showAlertMsgWithLanguageID(int textId) {
    showAlertMsg(tr(static_cast<Text::Id>(textId)));
}

void LogicMgr::visibleStatusBar(bool show) {
    JavaMgr::sendMessageFromNative(show ? FromNativeAction_showStatusBar : FromNativeAction_hideStatusBar);
}

void LogicMgr::wakeScreen(bool on) {
    JavaMgr::sendMessageFromNative(on ? FromNativeAction_wakeScreenOn : FromNativeAction_wakeScreenOff);
}

void LogicMgr::vibrate() {
    JavaMgr::sendMessageFromNative(FromNativeAction_vibrate);
}

int LogicMgr::getSystemTimeStamp() const {
    const int stamp = JavaMgr::getSystemTimeStamp();
    printLog(engine::format("getSystemTimeStamp:%d", stamp));
    return stamp;
}

// ---- Names

void LogicMgr::sortUserList(std::vector<StudentItem>& students) {
    withMemo(studentOrder_, [&](NameOrder& memo) {
        sortByName(memo, students, &StudentItem::student_id, &StudentItem::student_nickname, &StudentItem::letter);
    });
}

void LogicMgr::readUserList(json::View rows, std::vector<StudentItem>& students) {
    withMemo(studentOrder_, [&](NameOrder& memo) {
        readByName(memo, rows, students, readStudent, &StudentItem::student_id, &StudentItem::student_nickname,
                   &StudentItem::letter);
    });
}

void LogicMgr::sortUserList(std::vector<CoachItem>& coaches) {
    withMemo(coachOrder_, [&](NameOrder& memo) {
        sortByName(memo, coaches, &CoachItem::coach_id, &CoachItem::nickname, &CoachItem::letter);
    });
}

void LogicMgr::sortUserList(std::vector<ProductItem>& holders) {
    withMemo(holderOrder_, [&](NameOrder& memo) {
        sortByName(memo, holders, &ProductItem::student_id, &ProductItem::student_nickname);
    });
}
