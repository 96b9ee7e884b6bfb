/*
 * Runs a C compiler driver in a child process with -E over a resource script and collects its
 * standard output through a pipe. The argument list is built first. The child then execs the
 * driver. The parent reads the pipe to its end before waiting, so a full pipe cannot stall the
 * child. A failed exec or a nonzero or abnormal exit becomes std::runtime_error.
 */
#include "preprocess.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace rc {

std::string preprocess(const PreprocessorRun& run, const std::string& script) {
    // RC_INVOKED lets headers hide what only C needs; strict C keeps GNU names
    // such as "linux" or "unix" from being macros.
    std::vector<std::string> args = {run.program, "-E", "-x", "c", "-std=c11", "-DRC_INVOKED"};
    for (const std::string& dir : run.includeDirs) args.push_back("-I" + dir);
    for (const std::string& definition : run.definitions) args.push_back("-D" + definition);
    args.push_back(script);
    std::vector<char*> argv;
    // execvp needs mutable char pointers; they point into args, which outlives the call, and the
    // trailing null ends the list.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
    pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        throw std::runtime_error(std::string("cannot start the preprocessor: ") + std::strerror(errno));
    }
    if (child == 0) {
        // The child's standard output becomes the pipe's write end.
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "cannot run the preprocessor '%s': %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    // The parent closes its write end, otherwise read would never return 0.
    close(pipeEnds[1]);
    std::string output;
    char buffer[65536];
    for (;;) {
        ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0) output.append(buffer, static_cast<size_t>(got));
        else if (got == 0 || errno != EINTR) break;
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("preprocessing " + script + " failed");
    return output;
}

}  // namespace rc
