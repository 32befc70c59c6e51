#include "engine/base/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "engine/base/AppendFile.h"
#include "engine/base/RunState.h"

namespace engine {
namespace {

// The log file: each line is appended whole, at once, so that what was logged before the disk
// filled is in the file, and a line that does not fit leaves no fragment. Lines that cannot be
// written wait in memory (up to kMaxWaiting bytes; past that the newest are dropped and counted)
// and are written, in order, as soon as the file takes a line again, or when it closes.
class WholeLineFileSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit WholeLineFileSink(const std::filesystem::path& file) {
        if (const Result<> opened = file_.Open(file); !opened) {
            throw spdlog::spdlog_ex("cannot open " + file.string() + ": " + opened.error());
        }
    }
    ~WholeLineFileSink() override {
        const std::lock_guard lock(mutex_);
        try {
            WriteWaiting();
        } catch (const spdlog::spdlog_ex& e) {
            std::fprintf(stderr, "hollowmere: %zu bytes of log lines could not be written (%s)\n",
                         waiting_.size(), e.what());
        }
    }
    WholeLineFileSink(const WholeLineFileSink&) = delete;
    WholeLineFileSink& operator=(const WholeLineFileSink&) = delete;

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        if (waiting_.size() + line.size() <= kMaxWaiting) {
            waiting_.append(line.data(), line.size());
        } else {
            ++dropped_;
        }
        WriteWaiting();
    }
    void flush_() override { WriteWaiting(); }

private:
    static constexpr std::size_t kMaxWaiting = std::size_t{1} << 20;

    void WriteWaiting() {
        if (waiting_.empty() && dropped_ == 0) {
            return;
        }
        std::string text = waiting_;
        if (dropped_ > 0) {
            text += "[log] " + std::to_string(dropped_) +
                    " lines were lost while the log file could not be written\n";
        }
        if (const Result<> appended = file_.Append(text); !appended) {
            // reported once by the logger's error handler
            throw spdlog::spdlog_ex(appended.error());
        }
        waiting_.clear();
        dropped_ = 0;
    }

    AppendFile file_;
    std::string waiting_;
    std::size_t dropped_ = 0;
};

void ReportUnwritableFileOnce(const std::string& what) {
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true)) {
        std::fprintf(stderr, "hollowmere: the log file cannot be written (%s)\n", what.c_str());
    }
}

// The console's lines are short ("[time] [level] message"); the file's carry the date and the
// logger's name too (spdlog's own pattern, "[date time] [hollowmere] [level] message").
enum class LinePattern { Console, File };

std::shared_ptr<spdlog::logger> MakeLogger(std::shared_ptr<spdlog::sinks::sink> sink,
                                           LinePattern pattern) {
    auto logger = std::make_shared<spdlog::logger>("hollowmere", std::move(sink));
    if (pattern == LinePattern::Console) {
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    }
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::warn);
    // A log file that cannot be written (a full disk) fails on every line; say so once, not
    // once a line. The console still gets every line.
    logger->set_error_handler(ReportUnwritableFileOnce);
    return logger;
}

// What the program around the launches sets: the console (the process's stderr) and the
// listeners, which their owners add and remove (a capture in a test, the transcript).
struct LogState {
    std::shared_ptr<spdlog::logger> console =
        MakeLogger(std::make_shared<spdlog::sinks::stderr_color_sink_mt>(), LinePattern::Console);
    std::atomic<bool> consoleEnabled{true};
    std::map<int, Log::Listener> listeners;
    int nextListener = 1;
};

// Never freed: the states of the process's own run end at exit, after statics made later than
// it, and closing a store there may still log.
LogState& TheLog() {
    static LogState* state = new LogState();
    return *state;
}

// The run's log file: it closes when the launch that opened it ends.
struct LogFile {
    std::shared_ptr<spdlog::logger> logger;
};

LogFile& TheFile() {
    return RunState::Get<LogFile>();
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = TheLog();
    if (s.consoleEnabled.load()) {
        s.console->log(ToSpd(level), "{}", message);
    }
    if (const std::shared_ptr<spdlog::logger> file = TheFile().logger) {
        file->log(ToSpd(level), "{}", message);
    }
    // A listener may remove itself; iterate over a copy of the ids.
    if (!s.listeners.empty()) {
        auto listeners = s.listeners;
        for (auto& [id, listener] : listeners) {
            listener(level, message);
        }
    }
}

void Log::OpenFile(const std::filesystem::path& file) {
    LogFile& f = TheFile();
    try {
        f.logger = MakeLogger(std::make_shared<WholeLineFileSink>(file), LinePattern::File);
    } catch (const spdlog::spdlog_ex& e) {
        f.logger.reset();
        Error(std::string("The log file could not be opened: ") + e.what());
    }
}

void Log::CloseFile() {
    TheFile().logger.reset();
}

void Log::SetConsoleEnabled(bool enabled) {
    TheLog().consoleEnabled.store(enabled);
}

int Log::AddListener(Listener listener) {
    LogState& s = TheLog();
    const int id = s.nextListener++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    TheLog().listeners.erase(id);
}

LogCapture::LogCapture()
    : listener_(Log::AddListener([this](LogLevel level, std::string_view message) {
          lines_.push_back(LogLine{level, std::string(message)});
      })) {}

LogCapture::~LogCapture() {
    Log::RemoveListener(listener_);
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.message == message; });
}

bool LogCapture::ContainsText(std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.message.find(part) != std::string::npos; });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
