// The script parser: arbitrary text gives commands or one error with its line.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const app::ScriptParseResult parsed = app::ScriptParser::Parse(text);
    if (parsed.error) {
        (void)parsed.error->Describe("fuzz.txt");
        // An error names a line of the text, and refuses the script as a whole.
        if (parsed.error->line < 1 || !parsed.commands.empty()) {
            std::abort();
        }
    }
    return 0;
}
