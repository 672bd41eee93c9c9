#include "platform/desktop/Jvm.h"

#include "platform/desktop/JavaPart.h"

#ifdef __SANITIZE_ADDRESS__
// The VM raises and handles segmentation faults as part of its work, and never frees its own memory.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
#endif

namespace desktop {

Jvm::Jvm(Start start) {
    std::vector<std::string> texts = {
        // Read by the VM's own loader, which finds a class in the jars without the Java code of the class path's
        // loader: its first class opens the jars and defines their packages and the rights of their code, some
        // milliseconds on the way to the first frame, as do the Java part's start and the classes that it loads.
        "-Xbootclasspath/a:" + classPath(),
        "-Djava.class.path=",
        "-Dvantor.version=" VANTOR_VERSION,
        "-Djava.awt.headless=true",
        "-Dfile.encoding=UTF-8",
        "-Dsun.stderr.encoding=UTF-8",
        "-Xcheck:jni",
        "-Xrs",  // Ctrl-C and termination are the program's business.
        "-XX:+DisplayVMOutputToStderr",
        "-XX:+ErrorFileToStderr",
        // The Java part does little, so a quick start matters more than peak speed.
        "-XX:+UseSerialGC",
        "-XX:TieredStopAtLevel=1",
        "-XX:-UsePerfData",
        "-Xms16m",
    };
    texts.insert(texts.end(), start.options.begin(), start.options.end());

    start_ =
        std::async(std::launch::async, [this, texts = std::move(texts), start = std::move(start)]() mutable -> JavaVM* {
            std::vector<JavaVMOption> vmOptions;
            for (std::string& text : texts) vmOptions.push_back({text.data()});
            JavaVMInitArgs arguments{JNI_VERSION_1_8, static_cast<jint>(vmOptions.size()), vmOptions.data(), JNI_FALSE};
            JavaVM* vm = nullptr;
            JNIEnv* env = nullptr;
            const bool started = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments) == JNI_OK;
            startedAt_ = std::chrono::steady_clock::now();
            if (!started) return nullptr;
            if (!start.firstClass.empty() && !env->FindClass(start.firstClass.c_str())) env->ExceptionClear();
            // The owner's thread takes over; this one ends, and its local references with it.
            vm->DetachCurrentThread();
            return vm;
        });
}

Jvm::~Jvm() {
    if (vm()) vm_->DestroyJavaVM();
}

JavaVM* Jvm::vm() const {
    awaitStart();
    return vm_;
}

JNIEnv* Jvm::env() const {
    awaitStart();
    return env_;
}

std::chrono::steady_clock::time_point Jvm::startedAt() const {
    awaitStart();
    return startedAt_;
}

void Jvm::awaitStart() const {
    if (!start_.valid()) return;
    vm_ = start_.get();
    if (vm_ && vm_->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) != JNI_OK) vm_ = nullptr;
}

}  // namespace desktop
