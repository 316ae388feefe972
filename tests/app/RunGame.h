#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace vel::test {

struct GameResult {
    int code;  // the exit code; -1 when it did not exit (a signal)
    std::string output;
};

// Runs the built game with arguments (a shell command line); stdout and stderr together. `prefix` goes
// before the game (`timeout 60`, a user switch). The locale is one of no country, so that the machine's
// own does not bring up the consent form; a prefix may set another.
inline GameResult RunGame(const std::string& args, const std::string& prefix = "") {
    std::string cmd = "LC_ALL=C.UTF-8 " + prefix + (prefix.empty() ? "" : " ") + std::string(VELMORA_BINARY) +
                      " " + args + " 2>&1";
    GameResult r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace vel::test
