/*
 * Opens a shared library in the constructor and looks its functions up by name later; a failed
 * load leaves a null handle, with which each lookup returns null without a further log line.
 */
#include "platform/engine/LateLibrary.h"

#include <dlfcn.h>

#include "platform/engine/Format.h"

namespace engine {

LateLibrary::LateLibrary(const char* file, const char* package) : file_(file), handle_(dlopen(file, RTLD_LAZY)) {
    if (!handle_) log("%s cannot be loaded (%s). Install the package %s.", file, dlerror(), package);
}

void* LateLibrary::find(const char* name) const {
    if (!handle_) return nullptr;
    void* function = dlsym(handle_, name);
    if (!function) log("%s has no %s: it is of another version than the one that Vantor was built with.", file_, name);
    return function;
}

}  // namespace engine
