#pragma once

#include <string>
#include <vector>

#include "platform/desktop/Jvm.h"

namespace desktop {

/// What a phone would do around the library: runs the Java part, has it load the library, and launches the app.
/// For the main thread only.
class Phone {
public:
    /// A driven phone has no display: its Java part only records what it is asked.
    enum class Mode { interactive, driven };

    explicit Phone(Mode mode);

    /// Makes the folder if it is missing. False after a message on standard error. The rest needs a launched phone.
    bool launch(const std::string& writableFolder);

    /// Implements a native method of a Java class, which is named with slashes. Given before the launch, it is there
    /// from the Java part's start, before the app launches and might call it.
    void provide(const char* className, const char* method, const char* signature, void* function);

    /// Sends a numbered message to the library from the Java side; it arrives through the function queue.
    void sendFromJava(int action, int code, const std::string& text);
    /// Goes to the Java part, which closes its dialog on top, or else tells the library.
    void pressBackKey();
    /// Has the Java part bring its open dialogs over the app's screen again, the one on top with the focus.
    void bringDialogsForward();

    /// What a driven Java part has been sent since the last call, as a JSON array.
    std::string takeMessages();

    const Jvm& jvm() const { return jvm_; }

private:
    struct Native {
        std::string className, method, signature;
        void* function;
    };

    bool startJavaPart(const std::string& writableFolder);
    void implement(const Native& native);

    Mode mode_;
    /// Those provided before the Java part started.
    std::vector<Native> natives_;
    bool javaPartStarted_ = false;
    /// Found before the VM starts, which would take the files as they are.
    std::string javaPartProblem_;
    Jvm jvm_;
};

}  // namespace desktop
