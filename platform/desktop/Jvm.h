#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace desktop {

/// A Java VM with the app's Java part on its class path and every JNI call checked.
/// A process can create only one, ever. Whatever the VM prints goes to standard error.
class Jvm {
public:
    /// `options` are added to the usual ones; the VM has no display unless they hold "-Djava.awt.headless=false".
    explicit Jvm(const std::vector<std::string>& options = {});

    /// Waits for the other attached threads to end.
    ~Jvm();

    Jvm(const Jvm&) = delete;
    Jvm& operator=(const Jvm&) = delete;

    /// Null when the VM could not start.
    JavaVM* vm() const { return vm_; }

    /// The environment of the thread that made the VM.
    JNIEnv* env() const { return env_; }

private:
    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
};

}  // namespace desktop
