#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace content {

enum class Severity { Error, Warning };

// One problem found in a content folder: the file, the field or place in it, and what is wrong.
struct Finding {
    Severity severity = Severity::Error;
    std::string file;
    std::string place;
    std::string what;

    // "error: <file>: <place>: <what>", leaving out the parts that are empty.
    [[nodiscard]] std::string Line() const;
};

// What a content check found, in the order it was found, and what was looked at.
class CheckReport {
public:
    void Error(std::string file, std::string place, std::string what);
    void Warning(std::string file, std::string place, std::string what);
    // A message of the game's own loaders, which already names the file and the field.
    void LoaderError(std::string message);
    void LoaderWarning(std::string message);

    // Counts a checked item for the summary ("stage", "screen", ...).
    void Checked(const std::string& what, int count = 1);

    [[nodiscard]] const std::vector<Finding>& findings() const { return findings_; }
    // Whether a finding already names this text (a file), so that a later pass does not report
    // the same broken file again.
    [[nodiscard]] bool Mentions(const std::string& text) const;
    [[nodiscard]] int errors() const { return errors_; }
    [[nodiscard]] int warnings() const { return warnings_; }
    // 0 without errors (warnings allowed), 1 with errors.
    [[nodiscard]] int ExitCode() const { return errors_ == 0 ? 0 : 1; }

    // "checked 12 stages, 3 screens, ...: 0 errors, 2 warnings".
    [[nodiscard]] std::string Summary() const;
    // Every finding on its own line, then the summary.
    void Print(std::ostream& out) const;

private:
    void Add(Finding finding);

    std::vector<Finding> findings_;
    std::vector<std::pair<std::string, int>> checked_;
    int errors_ = 0;
    int warnings_ = 0;
};

}  // namespace content
