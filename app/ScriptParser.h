#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommand.h"

namespace app {

struct ScriptError {
    int line = 0;  // from 1
    std::string message;

    // "FILE:LINE: message".
    [[nodiscard]] std::string Describe(std::string_view file) const;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;  // set: the script is refused as a whole

    [[nodiscard]] bool ok() const { return !error.has_value(); }
};

// Turns the text of a script into its commands, or the first error with its line. Pure: it
// reads nothing but the text (whether a component type exists is checked when the script is
// run, against the running game).
//
// One command a line; words are separated by spaces or tabs; a word that begins with '#'
// starts a comment that runs to the end of the line, except inside the TEXT of `expect text`,
// which is the rest of its line as written (trailing blanks dropped).
class ScriptParser {
public:
    [[nodiscard]] static ScriptParseResult Parse(std::string_view text);
};

}  // namespace app
