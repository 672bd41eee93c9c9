// Usage: print_session WRITABLE_DIRECTORY
// Starts the API client as the app does and prints the session that it finds as its last line.

#include <cstdio>

#include "tests/api/SessionText.h"
#include "tests/support/TempFolder.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    useWritableFolder(argv[1]);
    ZR::getInstance()->initSDK();
    std::printf("\n%s", sessionText().c_str());
}
