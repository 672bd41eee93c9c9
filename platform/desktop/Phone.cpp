#include "platform/desktop/Phone.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "base/Deployment.h"
#include "platform/desktop/JavaPart.h"
#include "platform/engine/Application.h"
#include "platform/engine/Downloader.h"
#include "platform/engine/Files.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Window.h"

namespace desktop {
namespace {

constexpr auto bridgeClass = "com/adapter/JavaBridge";

/// Frees the local references made during its life: this thread never returns to Java, which otherwise would.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : env_(env) { env_->PushLocalFrame(capacity); }
    ~LocalFrame() { env_->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    static constexpr int capacity = 16;
    JNIEnv* env_;
};

/// Prints and clears a pending exception.
bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    return true;
}

template <class... Args>
bool callBridge(JNIEnv* env, const char* method, const char* signature, Args... args) {
    jclass bridge = env->FindClass(bridgeClass);
    if (threw(env)) return false;
    env->CallStaticVoidMethod(bridge, env->GetStaticMethodID(bridge, method, signature), args...);
    return !threw(env);
}

// Texts cross as bytes, because JNI's own conversion knows no four-byte characters.
jbyteArray toBytes(JNIEnv* env, const std::string& text) {
    const auto size = static_cast<jsize>(text.size());
    jbyteArray bytes = env->NewByteArray(size);
    env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(text.data()));
    return bytes;
}

std::string fromBytes(JNIEnv* env, jbyteArray bytes) {
    const jsize size = env->GetArrayLength(bytes);
    std::string text(size, '\0');
    env->GetByteArrayRegion(bytes, 0, size, reinterpret_cast<jbyte*>(text.data()));
    return text;
}

std::vector<std::string> vmOptions(Phone::Mode mode, bool javaPartIsWhole) {
    // The Java part's classes come from an archive. The VM still moves it to a random address, as it moves its own,
    // since our native code, which reads what servers send, shares the process. It maps a damaged archive and dies
    // of it, and warns at every start of one made for other jars; without the archive it reads the jars.
    std::vector<std::string> options;
    const std::string archive = classArchive();
    if (!javaPartIsWhole) {
        // The start stops with the jar's problem alone.
    } else if (const auto problem = problemWithArchive(archive, classPath())) {
        std::fprintf(stderr, "The class archive %s is left out: %s.\n", archive.c_str(), problem->c_str());
    } else {
        options.push_back("-XX:SharedArchiveFile=" + archive);
    }
    // Swing's own native code does not pass the JNI checks, and would fill the terminal with warnings.
    if (mode == Phone::Mode::interactive)
        options.insert(options.end(), {"-Djava.awt.headless=false", "-XX:-CheckJNICalls"});
    return options;
}

/// SDL's video starts before the VM does, on this thread: started side by side, a window could fail to open.
Phone::Mode withVideo(Phone::Mode mode) {
    engine::Window::prepare(mode == Phone::Mode::driven);
    return mode;
}

bool fail(const std::string& reason) {
    std::fprintf(stderr, "Vantor cannot start. %s.\n", reason.c_str());
    return false;
}

}  // namespace

Phone::Phone(Mode mode)
    : mode_(withVideo(mode)),
      javaPartProblem_(problemWithJavaPart(classPath())),
      jvm_({.options = vmOptions(mode, javaPartProblem_.empty()), .firstClass = bridgeClass}) {
    // Once the VM's thread has begun, which loads libraries of its own early on.
    engine::Window::loadGraphicsAside();
}

bool Phone::launch(const std::string& writableFolder) {
    if (!javaPartProblem_.empty()) return fail(javaPartProblem_);
    if (const std::string problem = deployment().problem(); !problem.empty()) return fail(problem);

    std::error_code error;
    std::filesystem::create_directories(writableFolder, error);
    const std::string folder = error ? "" : std::filesystem::canonical(writableFolder, error).string();
    if (error) return fail(writableFolder + ": " + error.message());

    engine::files::setAssetRoot(VANTOR_ASSETS);
    engine::files::setWritablePath(folder);
    engine::Downloader::setCaFile(deployment().caFile);
    // While the VM starts on its thread, the app reads what its first frame needs, and the screen's surface is made.
    engine::Application::doEarlyWork();
    if (engine::Window* window = engine::Stage::get().window()) window->open();
    if (!jvm_.vm() || !startJavaPart(folder)) return fail("The Java part did not start");
    javaPartStarted_ = true;
    for (const Native& native : std::exchange(natives_, {})) implement(native);
    return engine::Stage::get().launch() || fail("The launch failed");
}

bool Phone::startJavaPart(const std::string& writableFolder) {
    JNIEnv* env = jvm_.env();
    const LocalFrame frame(env);
    return callBridge(env, "start", "([B[B[BZ)V", toBytes(env, VANTOR_LIBRARY), toBytes(env, writableFolder),
                      toBytes(env, VANTOR_ASSETS), mode_ == Mode::driven);
}

void Phone::provide(const char* className, const char* method, const char* signature, void* function) {
    Native native{className, method, signature, function};
    javaPartStarted_ ? implement(native) : natives_.push_back(std::move(native));
}

void Phone::implement(const Native& native) {
    JNIEnv* env = jvm_.env();
    const LocalFrame frame(env);
    const JNINativeMethod entry{const_cast<char*>(native.method.c_str()), const_cast<char*>(native.signature.c_str()),
                                native.function};
    if (jclass owner = env->FindClass(native.className.c_str())) env->RegisterNatives(owner, &entry, 1);
    threw(env);
}

void Phone::sendFromJava(int action, int code, const std::string& text) {
    JNIEnv* env = jvm_.env();
    const LocalFrame frame(env);
    callBridge(env, "relay", "(II[B)V", action, code, toBytes(env, text));
}

void Phone::pressBackKey() {
    JNIEnv* env = jvm_.env();
    const LocalFrame frame(env);
    callBridge(env, "pressBackKey", "()V");
}

void Phone::bringDialogsForward() {
    JNIEnv* env = jvm_.env();
    const LocalFrame frame(env);
    callBridge(env, "bringDialogsForward", "()V");
}

std::string Phone::takeMessages() {
    JNIEnv* env = jvm_.env();
    const LocalFrame frame(env);
    jclass device = env->FindClass("com/adapter/DrivenDevice");
    jobject messages = env->CallStaticObjectMethod(device, env->GetStaticMethodID(device, "takeMessages", "()[B"));
    return threw(env) ? "[]" : fromBytes(env, static_cast<jbyteArray>(messages));
}

}  // namespace desktop
