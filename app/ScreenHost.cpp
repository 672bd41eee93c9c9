/*
 * Keeps a pointer to one host, not owned.
 */
#include "app/ScreenHost.h"

namespace {

ScreenHost* installed = nullptr;

}  // namespace

ScreenHost& screenHost() {
    // Null until `installScreenHost` has run.
    return *installed;
}

void installScreenHost(ScreenHost& host) {
    installed = &host;
}
