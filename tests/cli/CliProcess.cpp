/*
 * Forks a child, wires its standard streams to /dev/null and two pipes, and applies the limit and
 * the environment changes there, so the caller's own stay untouched. The child then becomes the
 * program. The parent reads both pipes together and reaps the child after they end, because a
 * child blocked on a full pipe could not exit.
 */
#include "CliProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace ledgora::test {

Outcome runProgram(const std::string& program, const std::vector<std::string>& arguments,
                   std::optional<rlim_t> fileSizeLimit,
                   const std::vector<EnvironmentChange>& changes) {
    int out[2];
    int err[2];
    // Close-on-exec keeps these descriptors out of the program; the copies dup2 makes lack the
    // flag and stay open.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_RDONLY);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // SIGXFSZ would end the program by default. Ignored, which execv preserves, it lets the
        // write fail with EFBIG.
        if (fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*fileSizeLimit, *fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        for (const EnvironmentChange& change : changes) {
            if (change.value) {
                ::setenv(change.name.c_str(), change.value->c_str(), 1);
            } else {
                ::unsetenv(change.name.c_str());
            }
        }
        std::vector<char*> argv;
        std::string path = program;
        argv.push_back(path.data());
        std::vector<std::string> copies = arguments;
        for (std::string& argument : copies) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    Outcome run;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0 && ::poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so the other pipe is still watched.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Ended by SIGKILL, signal 9, the code is 137.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace ledgora::test
