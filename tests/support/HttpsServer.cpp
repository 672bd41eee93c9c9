/*
 * Runs the Python server as a child process and hears from it over one socket pair, which is the
 * child's standard input and output. The constructor waits for two lines, the port and then the
 * path of the certificate, so a built object is ready for `url`. Later lines report on requests
 * and are read when a test asks for them.
 */
#include "tests/support/HttpsServer.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

HttpsServer::HttpsServer() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) std::abort();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    // Keeps other descriptors of this process, this end of the pair among them, out of the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    char python[] = "/usr/bin/python3";
    char script[] = HTTPS_SERVER_SCRIPT;
    char* arguments[] = {python, script, nullptr};
    if (posix_spawn(&process_, python, &actions, nullptr, arguments, environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);

    // With a copy of the child's end open here, `readLine` would never see the stream end when the
    // child dies.
    close(ends[1]);
    socket_ = ends[0];
    port_ = readLine();
    caFile_ = readLine();
}

HttpsServer::~HttpsServer() {
    // Ends the child's input but not its output, so it can still write while it finishes. The wait
    // lasts until it has exited.
    shutdown(socket_, SHUT_WR);
    waitpid(process_, nullptr, 0);
    close(socket_);
}

// Reads byte by byte, so that nothing beyond the line is taken from the socket and lost to the
// next call. When the stream ends, it gives whatever came of an unfinished line, often nothing.
std::string HttpsServer::readLine(std::string_view start) {
    std::string line;
    for (char c; read(socket_, &c, 1) == 1;) {
        if (c != '\n') {
            line += c;
        } else if (line.starts_with(start)) {
            return line;
        } else {
            line.clear();
        }
    }
    return line;
}

long long HttpsServer::bytesSentAtBig() {
    const std::string line = readLine("big ");
    // "big 1024" gives 1024; the empty line of an ended stream gives -1.
    return line.size() > 4 ? std::stoll(line.substr(4)) : -1;
}
