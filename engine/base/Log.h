#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

[[nodiscard]] std::string_view LogLevelName(LogLevel level);  // "info", "warning", "error"

struct LogLine {
    LogLevel level;
    std::string message;
};

// The developer log: three levels, to the console and to a file in the data folder (spdlog).
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Lines go to this file too, until the current run ends or another file is opened in it.
    static void OpenFile(const std::filesystem::path& file);
    // Lines go to the console only from here on.
    static void CloseFile();
    // The console and the listeners belong to the process, not to a run: the program or the
    // test around the launches sets them.
    static void SetConsoleEnabled(bool enabled);

    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Records every log line written while it exists (for tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<LogLine>& lines() const { return lines_; }
    [[nodiscard]] bool Contains(LogLevel level, std::string_view message) const;
    [[nodiscard]] bool ContainsText(std::string_view part) const;
    [[nodiscard]] std::size_t Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int listener_;
};

}  // namespace engine
