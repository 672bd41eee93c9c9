/*
 * Turns one line of text into an action on the phone and one JSON answer. `execute` opens the
 * answer object, then `run` splits the line, looks the command up in a table, checks the number of
 * arguments and calls the handler. Handlers share one writer and append their members to it; a
 * handler that returns a Problem has whatever it wrote thrown away. After a handler, queued
 * functions and pending writes are drained, so commands can be sent back to back. `launch` has to
 * succeed before the first `execute`.
 */
#include "tools/drive/Driver.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "api/ZRData.h"
#include "app/LogicMgr.h"
#include "platform/desktop/Phone.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Window.h"
#include "platform/engine/widgets/EditBox.h"
#include "tools/drive/Demo.h"
#include "tools/drive/Sight.h"
#include "tools/drive/Time.h"
#include "tools/drive/Words.h"
#include "ui/BaseLayer.h"

namespace drive {
namespace {

using engine::EditBox;
using engine::Stage;
using engine::Vec2;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

constexpr double defaultDragSeconds = 0.3;
constexpr auto notNumbers = "expected numbers";
constexpr auto noFocus = "no edit box has the keyboard";

struct Call {
    desktop::Phone& phone;
    const Words& arguments;
    /// Takes the members that follow "ok".
    Writer& answer;

    // A missing argument reads as an empty string, so a handler cannot tell it from one given as
    // "".
    std::string optional(std::size_t index) const { return index < arguments.size() ? arguments[index] : ""; }

    // Reads this argument and the next without a bounds check, relying on the command table:
    // `drag` has at least four, so `point(2)` may read the arguments at 2 and 3.
    std::optional<Vec2> point(std::size_t index) const {
        const auto x = toNumber(arguments[index]), y = toNumber(arguments[index + 1]);
        return x && y ? std::optional(Vec2(*x, *y)) : std::nullopt;
    }
};

void write(Writer& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// The duration is raised to at least one frame, so that the stage steps between press and release
// even for a tap, which asks for 0 seconds. `pass` calls back before each step; over four frames,
// a drag from x = 100 to 200 moves to 125, 150, 175 and 200, so it reaches its end before the
// release. Equal ends send no moves, which keeps a tap from looking like a drag.
void stroke(Vec2 from, Vec2 to, double seconds) {
    Stage& stage = Stage::get();
    stage.touchBegan(from);
    pass(std::max<double>(seconds, stage.frameInterval()), [&](double fraction) {
        if (from != to) stage.touchMoved(from + (to - from) * static_cast<float>(fraction));
    });
    stage.touchEnded(to);
    // One more frame, so that the stage also steps after the release.
    passFrame();
}

// Nodes come in drawing order, so the last match is the topmost. The point is the middle of the
// part on the screen, not of the whole node.
std::optional<Vec2> find(const std::string& target) {
    std::optional<Vec2> topmost;
    for (const Seen& node : visibleNodes()) {
        if (node.isCalled(target)) topmost = node.rect.center();
    }
    // An empty target would match any node whose name, text or placeholder is empty, so it finds
    // nothing.
    return target.empty() ? std::nullopt : topmost;
}

// One argument is a name or text, two are coordinates. A single number is therefore looked up as a
// text.
Problem tap(const Call& call) {
    const bool byTarget = call.arguments.size() == 1;
    const auto point = byTarget ? find(call.arguments[0]) : call.point(0);
    if (!point) return byTarget ? "nothing visible has the name or text " + call.arguments[0] : notNumbers;
    stroke(*point, *point, 0);
    return {};
}

Problem drag(const Call& call) {
    const auto from = call.point(0), to = call.point(2);
    // Empty only when a fifth argument is given and is not a number. A negative one gets through,
    // and `stroke` raises it to one frame.
    const auto seconds = call.arguments.size() > 4 ? toNumber(call.arguments[4]) : defaultDragSeconds;
    if (!from || !to || !seconds) return notNumbers;
    stroke(*from, *to, *seconds);
    return {};
}

Problem type(const Call& call) {
    if (!EditBox::focused()) return noFocus;
    EditBox::focused()->replaceText(call.arguments[0]);
    return {};
}

Problem enter(const Call&) {
    if (!EditBox::focused()) return noFocus;
    EditBox::focused()->endEditing();
    return {};
}

Problem back(const Call& call) {
    call.phone.pressBackKey();
    return {};
}

// Zero is allowed: no frame passes then, but `pass` still runs the queued functions. Infinity,
// which would never end, is already refused by `toNumber`.
Problem wait(const Call& call) {
    const auto seconds = toNumber(call.arguments[0]);
    if (!seconds || *seconds < 0) return "expected a number of seconds";
    pass(*seconds);
    return {};
}

Problem date(const Call& call) {
    const auto time = toNumber(call.arguments[0]);
    // Read as a double, so 1e9 is accepted and 1.5 is refused.
    if (!time || *time != std::floor(*time)) return "expected whole seconds since 1970";
    // The date alone, as a user who sets the phone's: frames and timers go on as before.
    engine::clock::setUnixTime(static_cast<std::int64_t>(*time));
    call.answer.Key("date");
    call.answer.Int64(engine::clock::unixTime());
    return {};
}

void writeNode(Writer& writer, const Seen& node) {
    writer.StartObject();
    writer.Key("name");
    write(writer, node.name);
    writer.Key("text");
    write(writer, node.text);
    const engine::Rect& r = node.rect;
    for (const auto& [key, value] : {std::pair{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}) {
        writer.Key(key);
        // Rounds to a tenth: 12.34 becomes 123.4, then 123, then 12.3.
        writer.Double(std::round(value * 10.0) / 10);
    }
    writer.EndObject();
}

// `writeItem` may write nothing for an item, which just shortens the array; `look` leaves out
// nodes without text that way.
template <class Items, class WriteItem>
void writeArray(Writer& writer, const char* key, const Items& items, WriteItem writeItem) {
    writer.Key(key);
    writer.StartArray();
    for (const auto& item : items) writeItem(item);
    writer.EndArray();
}

void writeCensus(Writer& writer) {
    const std::pair<const char*, std::size_t> counts[] = {
        {"nodes", engine::Node::liveCount()},  {"observers", engine::NotificationCenter::get().observerCount()},
        {"timers", Stage::get().timerCount()}, {"requesters", ZRData::getInstance()->requesterCount()},
        {"running", Stage::get().isRunning()},
    };
    writer.Key("census");
    writer.StartObject();
    for (const auto& [key, count] : counts) {
        writer.Key(key);
        // The flag `running` goes through the same table and comes out as 0 or 1.
        writer.Uint64(count);
    }
    writer.EndObject();
}

Problem look(const Call& call) {
    Writer& answer = call.answer;
    // Taken once, so that "texts" and "nodes" describe the same moment.
    const std::vector<Seen> nodes = visibleNodes();
    writeArray(answer, "screens", openScreens(), [&](const BaseLayer* screen) { answer.Int(screen->tag()); });
    writeArray(answer, "texts", nodes, [&](const Seen& node) {
        if (!node.text.empty()) write(answer, node.text);
    });
    writeArray(answer, "nodes", nodes, [&](const Seen& node) { writeNode(answer, node); });
    // Setting the variable is enough, even to an empty value.
    if (std::getenv("VANTOR_CENSUS")) writeCensus(answer);
    return {};
}

Problem shot(const Call& call) {
    const auto frame = Stage::get().capture();
    if (!frame) return "there is no surface to draw on";
    if (!frame->savePng(call.arguments[0])) return "cannot write " + call.arguments[0];
    return {};
}

Problem java(const Call& call) {
    const auto id = toInteger(call.arguments[0]), code = toInteger(call.arguments[1]);
    if (!id || !code) return notNumbers;
    call.phone.sendFromJava(*id, *code, call.optional(2));
    return {};
}

Problem messages(const Call& call) {
    const std::string list = call.phone.takeMessages();
    call.answer.Key("messages");
    // Goes into the answer unparsed, so the list must already be a complete JSON array, or the
    // whole answer is malformed.
    call.answer.RawValue(list.data(), list.size(), rapidjson::kArrayType);
    return {};
}

Problem stored(const Call& call) {
    const auto& store = engine::KeyValueStore::get();
    call.answer.Key("value");
    // Null tells a missing key from one that holds an empty string.
    if (store.has(call.arguments[0])) {
        write(call.answer, store.getString(call.arguments[0]));
    } else {
        call.answer.Null();
    }
    return {};
}

Problem unsent(const Call& call) {
    call.answer.Key("rates");
    call.answer.StartArray();
    // Batches that were given up are left out. Each batch's rates are written as one JSON string,
    // not as nested JSON.
    for (const OutboxBatch& batch : logic().taughtClass().outbox().batches()) {
        if (batch.state != OutboxState::givenUp) write(call.answer, batch.upload.rates);
    }
    call.answer.EndArray();
    return {};
}

Problem background(const Call&) {
    Stage::get().enterBackground();
    return {};
}

Problem foreground(const Call&) {
    Stage::get().enterForeground();
    return {};
}

// Both limits are inclusive. Handlers index their required arguments without checking, so lowering
// `fewestArguments` calls for a check in the handler too.
struct Command {
    std::string_view name;
    std::size_t fewestArguments;
    std::size_t mostArguments;
    // A plain function pointer, so a lambda in the table cannot capture; what it needs comes
    // through the Call.
    Problem (*run)(const Call&);
};

constexpr Command commands[] = {
    {"tap", 1, 2, tap},
    {"drag", 4, 5, drag},
    {"type", 1, 1, type},
    {"enter", 0, 0, enter},
    {"back", 0, 0, back},
    {"wait", 1, 1, wait},
    {"date", 1, 1, date},
    {"settle", 0, 0, [](const Call&) { return settle(); }},
    {"look", 0, 0, look},
    {"shot", 1, 1, shot},
    {"java", 2, 3, java},
    {"messages", 0, 0, messages},
    {"stored", 1, 1, stored},
    {"unsent", 0, 0, unsent},
    {"background", 0, 0, background},
    {"foreground", 0, 0, foreground},
    {"open", 1, 2, [](const Call& call) { return demo::open(call.arguments[0], call.optional(1)); }},
    {"close", 0, 0, [](const Call&) { return demo::closeTopmost(); }},
};

// Refusals before the handler is called leave the phone untouched and skip the draining at the
// end.
Problem run(desktop::Phone& phone, const std::string& line, Writer& answer) {
    const auto words = splitWords(line);
    if (!words) return "a quote is not closed";
    if (words->empty()) return "no command";
    const std::string& name = words->front();
    const Words arguments(words->begin() + 1, words->end());

    const auto* command = std::ranges::find(commands, name, &Command::name);
    if (command == std::end(commands)) return "unknown command " + name;
    if (arguments.size() < command->fewestArguments || arguments.size() > command->mostArguments) {
        return "wrong number of arguments for " + name;
    }
    // Kept until the end rather than returned at once: a command that fails may already have
    // queued functions or started writes, and these are drained too.
    const Problem problem = command->run({phone, arguments, answer});
    // So that the next command sees this one's effect: a message from Java is handled, and lists are laid out.
    Stage::get().runQueuedFunctions();
    // Simulated time outruns the disk; on a phone the writer keeps up with the seconds of a class.
    engine::files::waitForWrites();
    logic().taughtClass().waitForWrites();
    return problem;
}

// Starts from a fresh buffer, since the answer so far already says "ok": true and may have an
// array open. The writer quotes and escapes the reason.
std::string failure(const std::string& reason) {
    rapidjson::StringBuffer text;
    Writer writer(text);
    write(writer, reason);
    return std::string(R"({"ok":false,"error":)") + text.GetString() + "}";
}

// The parameters and result must fit the "()J" under which `launch` provides it: no arguments, a
// long returned.
jlong epochSeconds(JNIEnv*, jobject) {
    return engine::clock::unixTime();
}

}  // namespace

// The order matters: the original output is duplicated before descriptor 1 is pointed at standard
// error, or the answers would go there too. Call it before anything prints, as `setvbuf` must come
// before other use of `stdout`. The returned stream is buffered, so the caller flushes after each
// answer.
std::FILE* reserveOutput() {
    std::FILE* answers = fdopen(dup(STDOUT_FILENO), "w");
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    return answers;
}

// The clock is simulated and the offscreen window is in place before the app starts.
// `epochSeconds` is provided before the queued functions run, so those can already call it.
bool launch(desktop::Phone& phone, const std::string& folder, engine::Size screen, float scale) {
    engine::clock::simulate();
    Stage::get().setWindow(
        std::make_unique<engine::Window>(engine::Window::Options{.screen = screen, .offscreen = true, .scale = scale}));
    if (!phone.launch(folder)) return false;
    phone.provide("com/adapter/DrivenDevice", "epochSeconds", "()J", reinterpret_cast<void*>(epochSeconds));
    Stage::get().runQueuedFunctions();
    return true;
}

// Success is written ahead and dropped on failure. `stored x` for a missing key gives
// {"ok":true,"value":null}.
std::string execute(desktop::Phone& phone, const std::string& line) {
    rapidjson::StringBuffer text;
    Writer answer(text);
    answer.StartObject();
    answer.Key("ok");
    answer.Bool(true);
    if (const Problem problem = run(phone, line, answer)) return failure(*problem);
    answer.EndObject();
    return text.GetString();
}

}  // namespace drive
