/*
 * Starts one child with a pipe to its input and another from its output, then serves both from a
 * single poll loop until the output ends or the deadline passes. The child applies its own limits
 * before it execs, and the parent reaps it and reports how it ended. Writing to a child that
 * stopped reading raises SIGPIPE, so the process must ignore that signal, as main() does.
 */
#include "server/Subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

namespace board {

namespace {

// Soft and hard limit are set alike, so an unprivileged child cannot raise its bound again.
void limit(int resource, rlim_t value) {
    const rlimit r{value, value};
    setrlimit(resource, &r);
}

// In the child, between vfork and exec: system calls only, nothing that touches the heap.
[[noreturn]] void startChild(int in, int out, const std::vector<char*>& args,
                             const ChildLimits& limits) {
    // The copies made by dup2 do not inherit close-on-exec, so they outlive the exec while the
    // pipe's own descriptors do not.
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, STDERR_FILENO);
    // Nothing of the server's (its database, its sockets) reaches the replay.
    close_range(3, ~0U, 0);
    if (limits.writesNoFile) limit(RLIMIT_FSIZE, 0);
    limit(RLIMIT_CORE, 0);
    if (limits.cpuSeconds > 0) {
        // Rounded up because the limit takes whole seconds: 1.5 gives a soft bound of 2 and a hard
        // one of 3.
        const rlim_t seconds = static_cast<rlim_t>(std::ceil(limits.cpuSeconds));
        const rlimit cpu{seconds, seconds + 1};  // SIGXCPU at the bound, SIGKILL a second on
        setrlimit(RLIMIT_CPU, &cpu);
    }
    if (limits.addressBytes > 0) limit(RLIMIT_AS, limits.addressBytes);
    execv(args[0], args.data());
    // Reached only when execv fails; the caller then sees started and exited true with status 127.
    // A plain exit() would run the server's exit handlers in the memory it shares.
    _exit(127);
}

}  // namespace

ChildResult runChild(const std::vector<std::string>& argv, const std::vector<std::uint8_t>& input,
                     const ChildLimits& limits) {
    ChildResult result;
    int toChild[2], fromChild[2];
    // Close-on-exec from the start, so a child begun by another thread at the same moment cannot
    // keep a pipe end open and hold back the end-of-file.
    if (pipe2(toChild, O_CLOEXEC) != 0) return result;
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return result;
    }
    // execv wants writable strings, and the array is built before vfork because the child must not
    // allocate.
    std::vector<std::string> copy = argv;
    std::vector<char*> args;
    for (std::string& a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    // vfork: the child borrows the server's memory until it execs, so starting a replay costs
    // no copy of a large server's page tables; it makes only system calls until then.
    const pid_t pid = vfork();
    if (pid == 0) startChild(toChild[0], fromChild[1], args, limits);
    // The parent drops the child's ends; while it held the output's write end, read() would never
    // report the end.
    close(toChild[0]);
    close(fromChild[1]);
    if (pid < 0) {
        close(toChild[1]);
        close(fromChild[0]);
        return result;
    }
    result.started = true;
    // A blocking write of a large input could wait on a child that is itself waiting for its
    // output to be read.
    fcntl(toChild[1], F_SETFL, O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + limits.wall;
    std::size_t written = 0;
    int in = toChild[1];
    if (input.empty()) {
        close(in);
        in = -1;
    }
    int out = fromChild[0];
    while (out >= 0) {
        pollfd fds[2] = {{out, POLLIN, 0}, {in, POLLOUT, 0}};
        int timeout = -1;
        if (limits.wall.count() > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                result.timedOut = true;
                kill(pid, SIGKILL);
                break;
            }
            timeout = static_cast<int>(left.count());
        }
        if (poll(fds, in >= 0 ? 2 : 1, timeout) < 0 && errno != EINTR) break;
        if (in >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(in, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if (n < 0 && errno != EAGAIN) written = input.size();  // the child stopped reading
            if (written == input.size()) {
                close(in);
                in = -1;
            }
        }
        // A hang-up can arrive with bytes still in the pipe, so reading goes on until read()
        // returns 0. Output past maxOutput is read and dropped to keep the child from blocking;
        // the last kept block may overshoot the bound by up to 4095 bytes.
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[4096];
            const ssize_t n = read(out, buffer, sizeof buffer);
            if (n <= 0) {
                close(out);
                out = -1;
            } else if (result.out.size() < limits.maxOutput) {
                result.out.append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    if (in >= 0) close(in);
    if (out >= 0) close(out);
    int status = 0;
    // Also reaps a child killed at the deadline, which would otherwise stay a zombie; a signal
    // that interrupts the wait only repeats it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        result.exited = true;
        result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

}  // namespace board
