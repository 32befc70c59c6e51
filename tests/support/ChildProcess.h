#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

// Runs `body` in a forked child process, for what a test must not do to its own process (a
// low file-handle limit, a private read-only mount) or what must come from another process
// (its locks, a second launch). The child writes what `body` returns back to the parent and
// ends; it is killed after `timeoutSeconds`. Test assertions do not work in the child: `body`
// describes what it saw, and the parent checks that.
// (To run a program rather than a function of this one, see ProgramRun.h.)
struct ChildResult {
    bool exited = false;  // false: killed by a signal (a crash, or the time limit)
    int status = -1;      // the exit status, or the signal number
    std::string output;   // what `body` returned

    [[nodiscard]] std::string Describe() const;
};

[[nodiscard]] ChildResult RunInChild(const std::function<std::string()>& body,
                                     unsigned timeoutSeconds = 60);

// Several children that start `body` at the same moment: each is forked and waits, and Run
// releases them all at once.
class ChildGroup {
public:
    void Add(std::function<std::string()> body) { bodies_.push_back(std::move(body)); }
    [[nodiscard]] std::vector<ChildResult> Run(unsigned timeoutSeconds = 60);

private:
    std::vector<std::function<std::string()>> bodies_;
};

}  // namespace engine::testing
