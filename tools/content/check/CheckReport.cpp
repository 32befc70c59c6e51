/*
 * Collects findings and counts of checked items, then prints them as text. Every finding goes
 * through Add, which keeps the error and warning totals in step with the list; the summary reads
 * those totals instead of counting again.
 */
#include "tools/content/check/CheckReport.h"

#include <algorithm>

namespace content {
namespace {

// The noun must be a singular that takes a plain "s": 1 gives "1 stage", 0 gives "0 stages".
std::string Counted(int count, const std::string& what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

}  // namespace

std::string Finding::Line() const {
    std::string line = severity == Severity::Error ? "error" : "warning";
    // Loader messages have no file or place, so they come out as "error: <message>" without stray
    // colons.
    for (const std::string* part : {&file, &place, &what}) {
        if (!part->empty()) {
            line += ": " + *part;
        }
    }
    return line;
}

void CheckReport::Error(std::string file, std::string place, std::string what) {
    Add({Severity::Error, std::move(file), std::move(place), std::move(what)});
}

void CheckReport::Warning(std::string file, std::string place, std::string what) {
    Add({Severity::Warning, std::move(file), std::move(place), std::move(what)});
}

void CheckReport::LoaderError(std::string message) {
    Add({Severity::Error, {}, {}, std::move(message)});
}

void CheckReport::LoaderWarning(std::string message) {
    Add({Severity::Warning, {}, {}, std::move(message)});
}

// A plain substring search over all three parts, so a path also matches inside a longer text.
bool CheckReport::Mentions(const std::string& text) const {
    return std::any_of(findings_.begin(), findings_.end(), [&](const Finding& f) {
        return f.file.find(text) != std::string::npos || f.place.find(text) != std::string::npos ||
               f.what.find(text) != std::string::npos;
    });
}

void CheckReport::Checked(const std::string& what, int count) {
    // A linear search over a list, not a map, keeps the summary in the order items were first
    // counted. A count of 0 still adds an entry.
    const auto it = std::find_if(checked_.begin(), checked_.end(),
                                 [&](const auto& entry) { return entry.first == what; });
    if (it == checked_.end()) {
        checked_.emplace_back(what, count);
    } else {
        it->second += count;
    }
}

void CheckReport::Add(Finding finding) {
    // The severity is read before the finding is moved into the list.
    ++(finding.severity == Severity::Error ? errors_ : warnings_);
    findings_.push_back(std::move(finding));
}

std::string CheckReport::Summary() const {
    std::string items;
    for (const auto& [what, count] : checked_) {
        items += (items.empty() ? "" : ", ") + Counted(count, what);
    }
    return "checked " + (items.empty() ? std::string("nothing") : items) + ": " +
           Counted(errors_, "error") + ", " + Counted(warnings_, "warning");
}

void CheckReport::Print(std::ostream& out) const {
    for (const Finding& finding : findings_) {
        out << finding.Line() << "\n";
    }
    out << Summary() << "\n";
}

}  // namespace content
