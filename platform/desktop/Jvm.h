#pragma once

#include <jni.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace desktop {

/// A Java VM with the app's Java part on its class path and every JNI call checked.
/// A process can create only one, ever. Whatever the VM prints goes to standard error.
///
/// The VM starts on a thread of its own, so that its owner can do other work meanwhile; the first call of `vm` or
/// `env` waits for it. Those calls, like the destructor, belong to the thread that constructed the object.
class Jvm {
public:
    /// What the VM's thread does besides the VM's start, so that the owner's does other work meanwhile.
    struct Start {
        /// Added to the usual ones; the VM has no display unless they hold "-Djava.awt.headless=false".
        std::vector<std::string> options;
        /// Named with slashes, loaded and initialised once the VM is up: the first class opens the jars, which takes
        /// milliseconds. A class that cannot be loaded then fails where its owner looks it up.
        std::string firstClass;
    };

    explicit Jvm(Start start = {});

    /// Waits for the other attached threads to end.
    ~Jvm();

    Jvm(const Jvm&) = delete;
    Jvm& operator=(const Jvm&) = delete;

    /// Null when the VM could not start.
    JavaVM* vm() const;

    /// The environment of the owner's thread, which is attached to the VM once it has started.
    JNIEnv* env() const;

    /// When the VM had started or failed to, on the steady clock; for a measurement of the launch.
    std::chrono::steady_clock::time_point startedAt() const;

private:
    void awaitStart() const;

    mutable std::future<JavaVM*> start_;
    /// Written by the VM's thread before `start_` is ready.
    std::chrono::steady_clock::time_point startedAt_;
    mutable JavaVM* vm_ = nullptr;
    mutable JNIEnv* env_ = nullptr;
};

}  // namespace desktop
