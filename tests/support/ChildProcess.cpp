#include "tests/support/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace engine::testing {
namespace {

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0 && errno != EINTR) {
            return;
        }
        done += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            return text;
        }
    }
}

struct Started {
    pid_t pid = -1;
    int output = -1;
};

// Forks a child that waits for a byte on `go` (when not -1), runs `body` and writes its result.
Started Start(const std::function<std::string()>& body, unsigned timeoutSeconds, int go) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::alarm(timeoutSeconds);
        if (go >= 0) {
            char byte = 0;
            while (::read(go, &byte, 1) < 0 && errno == EINTR) {
            }
        }
        std::string result;
        int status = 0;
        try {
            result = body();
        } catch (const std::exception& e) {
            result = std::string("exception: ") + e.what();
            status = 1;
        }
        WriteAll(pipeFds[1], result);
        ::_exit(status);
    }
    ::close(pipeFds[1]);
    if (pid < 0) {
        ::close(pipeFds[0]);
        return {};
    }
    return {pid, pipeFds[0]};
}

ChildResult Finish(const Started& started) {
    ChildResult result;
    if (started.pid < 0) {
        result.output = std::string("fork failed: ") + std::strerror(errno);
        return result;
    }
    result.output = ReadAll(started.output);
    ::close(started.output);
    int status = 0;
    while (::waitpid(started.pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return result;
}

}  // namespace

std::string ChildResult::Describe() const {
    return (exited ? "exit " : "signal ") + std::to_string(status) + ": " + output;
}

ChildResult RunInChild(const std::function<std::string()>& body, unsigned timeoutSeconds) {
    return Finish(Start(body, timeoutSeconds, -1));
}

std::vector<ChildResult> ChildGroup::Run(unsigned timeoutSeconds) {
    int go[2];
    std::vector<ChildResult> results;
    if (::pipe(go) != 0) {
        return results;
    }
    std::vector<Started> started;
    for (const auto& body : bodies_) {
        started.push_back(Start(body, timeoutSeconds, go[0]));
    }
    ::close(go[0]);
    // One byte each: every child returns from its read at about the same moment.
    WriteAll(go[1], std::string(started.size(), 'g'));
    ::close(go[1]);
    for (const Started& s : started) {
        results.push_back(Finish(s));
    }
    return results;
}

}  // namespace engine::testing
