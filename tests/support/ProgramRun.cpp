#include "tests/support/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

extern char** environ;

namespace engine::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The child's environment: the parent's with the call's changes.
std::vector<std::string> ChildEnvironment(const ProgramCall& call) {
    std::map<std::string, std::string> vars;
    std::vector<std::string> order;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const std::size_t eq = entry.find('=');
        const std::string name = entry.substr(0, eq);
        if (vars.emplace(name, eq == std::string::npos ? "" : entry.substr(eq + 1)).second) {
            order.push_back(name);
        }
    }
    for (const auto& [name, value] : call.env) {
        if (!value) {
            vars.erase(name);
        } else if (vars.insert_or_assign(name, *value).second) {
            order.push_back(name);
        }
    }
    std::vector<std::string> entries;
    for (const std::string& name : order) {
        if (const auto it = vars.find(name); it != vars.end()) {
            entries.push_back(name + "=" + it->second);
        }
    }
    return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    pointers.reserve(words.size() + 1);
    for (std::string& w : words) {
        pointers.push_back(w.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

int OpenForWriting(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

struct Launch {
    int pid = -1;
    std::string error;
};

// Forks and starts the program with `out` and `err` as its standard output and error (-1:
// inherited). Everything the child needs is made before the fork: between fork and exec a
// child of a threaded test may only make system calls.
Launch Start(const ProgramCall& call, int out, int err) {
    std::vector<std::string> words = call.launcher;
    words.push_back(call.program);
    words.insert(words.end(), call.args.begin(), call.args.end());
    std::vector<std::string> env = ChildEnvironment(call);
    std::vector<char*> argv = Pointers(words);
    std::vector<char*> envp = Pointers(env);
    const rlimit limit{call.fileSizeLimit.value_or(0), call.fileSizeLimit.value_or(0)};
    // Tells the parent why the exec failed; closed by a successful exec.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return {-1, std::string("pipe failed: ") + std::strerror(errno)};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A group of its own, so that a kill reaches whatever it starts too.
        ::setpgid(0, 0);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
        }
        if (err >= 0) {
            ::dup2(err, STDERR_FILENO);
        }
        if (call.fileSizeLimit) {
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execvpe(argv[0], argv.data(), envp.data());
        const int failure = errno;
        [[maybe_unused]] const ssize_t written = ::write(report[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        return {-1, std::string("fork failed: ") + std::strerror(errno)};
    }
    int failure = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof failure)) {
        ::waitpid(pid, nullptr, 0);
        return {-1, "cannot run " + words[0] + ": " + std::strerror(failure)};
    }
    return {pid, {}};
}

void Record(ProgramExit& exit, int status) {
    exit.exited = WIFEXITED(status);
    if (exit.exited) {
        exit.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        exit.signal = WTERMSIG(status);
        if (!exit.timedOut) {
            exit.how = "ended by signal " + std::to_string(exit.signal);
        }
    }
}

void KillGroup(int pid) {
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
}

std::string Seconds(std::chrono::milliseconds ms) {
    const long long whole = ms.count() / 1000;
    const long long tenths = ms.count() % 1000 / 100;
    return std::to_string(whole) + (tenths != 0 ? "." + std::to_string(tenths) : "") + " s";
}

}  // namespace

std::string ProgramExit::Describe() const {
    std::string text;
    if (!started) {
        text = "not started: " + how;
    } else if (exited) {
        text = "exit " + std::to_string(status);
    } else {
        text = how;
    }
    if (!err.empty()) {
        text += "\n" + err;
    }
    return text;
}

std::pair<std::string, std::optional<std::string>> AppendedEnv(const std::string& name,
                                                               const std::string& add) {
    const char* now = std::getenv(name.c_str());
    return {name, now != nullptr && *now != '\0' ? std::string(now) + ":" + add : add};
}

ProgramExit RunProgram(const ProgramCall& call) {
    ProgramExit result;
    // The ends the child writes to, and the pipes this side reads (out, err).
    int outFd = -1;
    int errFd = -1;
    int reads[2] = {-1, -1};
    std::string* into[2] = {&result.out, &result.err};
    const auto fail = [&](const std::string& why) {
        for (int fd : {outFd, errFd, reads[0], reads[1]}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        result.how = why;
        return result;
    };
    const auto openPipe = [&](int& childEnd, int& readEnd) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return false;
        }
        readEnd = fds[0];
        childEnd = fds[1];
        return true;
    };
    if (!call.outFile.empty()) {
        outFd = OpenForWriting(call.outFile);
        if (outFd < 0) {
            return fail("cannot write " + call.outFile.string() + ": " + std::strerror(errno));
        }
    } else if (!openPipe(outFd, reads[0])) {
        return fail(std::string("pipe failed: ") + std::strerror(errno));
    }
    if (call.errToOut) {
        errFd = ::fcntl(outFd, F_DUPFD_CLOEXEC, 0);
    } else if (!call.errFile.empty()) {
        errFd = OpenForWriting(call.errFile);
        if (errFd < 0) {
            return fail("cannot write " + call.errFile.string() + ": " + std::strerror(errno));
        }
    } else if (!openPipe(errFd, reads[1])) {
        return fail(std::string("pipe failed: ") + std::strerror(errno));
    }

    const Clock::time_point deadline = Clock::now() + call.timeLimit;
    const Launch launch = Start(call, outFd, errFd);
    ::close(outFd);
    ::close(errFd);
    outFd = errFd = -1;
    if (launch.pid < 0) {
        return fail(launch.error);
    }
    result.started = true;

    // Reads both pipes as the program writes (a full pipe would stop it) until both are closed
    // and it has ended; past the deadline it is killed, and what it wrote is read a little
    // longer.
    bool reaped = false;
    int status = 0;
    std::optional<Clock::time_point> killedAt;
    char buffer[8192];
    for (;;) {
        pollfd fds[2];
        nfds_t count = 0;
        int which[2];
        for (int i = 0; i < 2; ++i) {
            if (reads[i] >= 0) {
                fds[count] = {reads[i], POLLIN, 0};
                which[count++] = i;
            }
        }
        if (count == 0 && reaped) {
            break;
        }
        if (killedAt && Clock::now() - *killedAt > std::chrono::seconds(2)) {
            break;  // something it started outlived the kill and holds a pipe open
        }
        if (count > 0) {
            const int ready = ::poll(fds, count, 10);
            for (nfds_t k = 0; ready > 0 && k < count; ++k) {
                if ((fds[k].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                    continue;
                }
                const ssize_t n = ::read(fds[k].fd, buffer, sizeof buffer);
                if (n > 0) {
                    into[which[k]]->append(buffer, static_cast<std::size_t>(n));
                } else if (n == 0 || errno != EINTR) {
                    ::close(reads[which[k]]);
                    reads[which[k]] = -1;
                }
            }
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!reaped && ::waitpid(launch.pid, &status, WNOHANG) == launch.pid) {
            reaped = true;
        }
        if (!reaped && !killedAt && Clock::now() > deadline) {
            KillGroup(launch.pid);
            killedAt = Clock::now();
            result.timedOut = true;
            result.how = "still running after " + Seconds(call.timeLimit) + ": killed";
        }
    }
    for (int& fd : reads) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    if (!reaped) {
        ::waitpid(launch.pid, &status, 0);
    }
    Record(result, status);
    return result;
}

StartedProgram::StartedProgram(const ProgramCall& call) {
    if (call.outFile.empty() || (call.errFile.empty() && !call.errToOut)) {
        startError_ = "a program left running writes its output to files";
        return;
    }
    const int out = OpenForWriting(call.outFile);
    const int err = call.errToOut ? ::fcntl(out, F_DUPFD_CLOEXEC, 0) : OpenForWriting(call.errFile);
    if (out < 0 || err < 0) {
        startError_ = "cannot write the output files: " + std::string(std::strerror(errno));
    } else {
        const Launch launch = Start(call, out, err);
        pid_ = launch.pid;
        startError_ = launch.error;
    }
    for (int fd : {out, err}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

StartedProgram::~StartedProgram() {
    if (started() && !ended_) {
        Kill();
    }
}

std::optional<ProgramExit> StartedProgram::Poll() {
    if (!ended_ && started()) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            ProgramExit exit;
            exit.started = true;
            Record(exit, status);
            ended_ = exit;
        }
    }
    return ended_;
}

ProgramExit StartedProgram::Kill() {
    if (started() && !Poll()) {
        KillGroup(pid_);
    }
    return Wait();
}

ProgramExit StartedProgram::Wait() {
    if (!started()) {
        ProgramExit exit;
        exit.how = startError_;
        return exit;
    }
    if (!ended_) {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        ProgramExit exit;
        exit.started = true;
        Record(exit, status);
        ended_ = exit;
    }
    return *ended_;
}

}  // namespace engine::testing
