/*
 * Deletes an object with its last reference, and lets a shared pool hold references that are given
 * up later, when it is drained.
 */
#include "platform/engine/Ref.h"

#include <vector>

namespace engine {
namespace {

std::vector<Ref*>& releasePool() {
    static auto* pool = new std::vector<Ref*>;
    return *pool;
}

}  // namespace

void Ref::release() {
    if (--references_ == 0) delete this;
}

void Ref::autorelease() {
    releasePool().push_back(this);
}

void drainReleasePool() {
    // A destructor may autorelease further objects.
    while (!releasePool().empty()) {
        // The pool is emptied before the loop, so additions by destructors cannot disturb the
        // iteration.
        for (Ref* object : std::exchange(releasePool(), {})) object->release();
    }
}

}  // namespace engine
