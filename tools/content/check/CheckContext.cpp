/*
 * Maps resource names to files and back for the content checks, and turns captured loader messages
 * into findings of the shared report. The report is held by reference, so it must outlive the
 * context.
 */
#include "tools/content/check/CheckContext.h"

#include "engine/platform/Log.h"
#include "engine/platform/Utf8Path.h"

namespace content {

std::string PathText(const std::filesystem::path& path) {
    return engine::PathToUtf8(path);
}

CheckContext::CheckContext(std::filesystem::path dir, CheckReport& report)
    : dir_(std::move(dir)), report_(report) {}

std::filesystem::path CheckContext::ResourcePath(const std::string& name,
                                                 const std::string& ext) const {
    std::filesystem::path file = resources() / engine::PathFromUtf8(name);
    // Appended, not replaced, so a dot in the name survives: "a.b" becomes "a.b.json".
    file += ext;
    return file;
}

std::string CheckContext::ResourceName(const std::filesystem::path& file) const {
    std::filesystem::path relative = file.lexically_relative(resources());
    relative.replace_extension();
    // The generic form has '/' on every platform; the char8_t text is then copied unit by unit
    // into a plain string.
    const std::u8string text = relative.generic_u8string();
    return {text.begin(), text.end()};
}

void CheckContext::ForwardLog(const engine::LogCapture& log) {
    for (const engine::LogLine& line : log.lines()) {
        if (line.level == engine::LogLevel::Error) {
            report_.LoaderError(line.message);
        } else if (line.level == engine::LogLevel::Warning) {
            report_.LoaderWarning(line.message);
        }
    }
}

}  // namespace content
