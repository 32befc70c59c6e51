#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

// A program to run as a child process, the way a player or a support script starts it: its
// arguments, what it runs under, its environment and where its output goes.
struct ProgramCall {
    std::string program;
    std::vector<std::string> args;
    // Words in front of the program, for a wrapper it runs under (scripts/lib/with-display);
    // the first is looked up on PATH.
    std::vector<std::string> launcher;
    // Changes to the child's environment: a value to set, or nullopt to remove the variable.
    std::vector<std::pair<std::string, std::optional<std::string>>> env;
    // Where standard output and standard error go: empty, into the result.
    std::filesystem::path outFile;
    std::filesystem::path errFile;
    // Standard error goes where standard output goes (outFile, or the result's `out`).
    bool errToOut = false;
    // A run still going after this is killed (with whatever it started) and reported so.
    std::chrono::milliseconds timeLimit = std::chrono::minutes(5);
    // A file size limit for the child (RLIMIT_FSIZE), in bytes.
    std::optional<unsigned long> fileSizeLimit;
};

// How a run ended and what it wrote.
struct ProgramExit {
    bool started = false;  // false: it could not be started (`how` says why)
    bool exited = false;   // it ended by itself, with `status`
    int status = -1;       // the exit status; -1 when it did not exit
    int signal = 0;        // the signal that ended it, when one did
    bool timedOut = false;
    std::string how;  // what happened when it did not exit by itself; empty when it did
    std::string out;  // standard output, when it was not sent to a file
    std::string err;  // standard error, when it was not sent to a file or to standard output

    // "exit 2", "ended by signal 11", "still running after 30 s: killed", with standard error.
    [[nodiscard]] std::string Describe() const;
};

// Runs the program to its end (or its time limit).
[[nodiscard]] ProgramExit RunProgram(const ProgramCall& call);

// Appends `add` to an option list kept in an environment variable (such as ASAN_OPTIONS), with
// a colon after what the parent's environment holds.
[[nodiscard]] std::pair<std::string, std::optional<std::string>> AppendedEnv(
    const std::string& name, const std::string& add);

// A program started and left running, for a test that ends it itself (a kill at a moment of
// its choosing). Its output must go to files. A program still running when this goes is killed.
class StartedProgram {
public:
    explicit StartedProgram(const ProgramCall& call);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    [[nodiscard]] bool started() const { return pid_ > 0; }
    [[nodiscard]] const std::string& startError() const { return startError_; }
    // How it ended, if it has.
    [[nodiscard]] std::optional<ProgramExit> Poll();
    // Kills it (and whatever it started) and waits for it.
    ProgramExit Kill();
    // Waits for it to end by itself.
    ProgramExit Wait();

private:
    int pid_ = -1;
    std::string startError_;
    std::optional<ProgramExit> ended_;
};

}  // namespace engine::testing
