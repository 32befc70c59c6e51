#include "app/Program.h"

#include <fstream>
#include <sstream>

#include "app/Autoplayer.h"
#include "app/HeadlessSession.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "app/WindowedSession.h"
#include "engine/core/FrameProfiler.h"
#include "engine/platform/PlayerPrefs.h"

namespace app {
namespace {

bool ReadFile(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

}  // namespace

int Program::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandLine::Parsed parsed = CommandLine::Parse(args, out, err);
    if (parsed.exitStatus) {
        return *parsed.exitStatus;
    }
    const ProgramOptions& options = parsed.options;
    if (options.frameStats) {
        engine::FrameProfiler::Enable();
    }
    RunResult result;
    try {
        if (options.prefs) {
            result = PrefsCommand::Run(*options.prefs, out);
        } else if (options.headless) {
            result = RunHeadless(options, out);
        } else {
            result = RunWindowed(options, out);
        }
    } catch (const std::exception& e) {
        result = {ExitStatus::Failure, std::string("unexpected error: ") + e.what()};
    }
    out.flush();
    if (options.frameStats) {
        engine::FrameProfiler::Disable();
        for (const std::string& line : engine::FrameProfiler::Lines()) {
            err << line << '\n';
        }
    }
    if (!result.message.empty()) {
        err << "hollowmere: " << result.message << '\n';
    }
    return ToInt(result.status);
}

RunResult Program::RunHeadless(const ProgramOptions& options, std::ostream& out) {
    // The script is read and parsed before anything runs: a bad one changes nothing.
    ScriptParseResult script;
    std::string scriptName;
    if (options.script) {
        scriptName = options.script->string();
        std::string text;
        if (!ReadFile(*options.script, text)) {
            return {ExitStatus::BadInput, "--script: " + scriptName + " cannot be read"};
        }
        script = ScriptParser::Parse(text);
        if (!script.ok()) {
            return {ExitStatus::BadInput, script.error->Describe(scriptName)};
        }
    }

    const HeadlessOptions headless = SessionOptions(options);
    HeadlessSession session(headless, out);
    if (options.script) {
        // The game's component types are registered by now: the session's GameApp did it.
        if (auto error = ScriptRunner::CheckTypes(script.commands)) {
            return {ExitStatus::BadInput, error->Describe(scriptName)};
        }
    }
    if (const engine::Result<> started = session.Start(); !started) {
        return {ExitStatus::BadInput,
                "bad content in " + options.contentDir.string() + ": " + started.error()};
    }
    if (options.script) {
        return ScriptRunner(session, scriptName).Run(script.commands);
    }
    if (options.autoplay) {
        return Autoplayer(session, headless.seed).Run(*options.autoplay);
    }
    while (session.RunFrame()) {
    }
    session.Finish(session.NaturalEnd());
    return {};
}

HeadlessOptions Program::SessionOptions(const ProgramOptions& options) {
    HeadlessOptions headless;
    headless.contentDir = options.contentDir;
    headless.dataDir = options.dataDir;
    headless.language = options.language;
    headless.seed = options.seed.value_or(0);
    headless.step = options.step;
    headless.frameLimit = options.frames;
    if (options.screenshotDir) {
        headless.screenshotDir = *options.screenshotDir;
    }
    return headless;
}

RunResult Program::RunWindowed(const ProgramOptions& options, std::ostream& out) {
    WindowedOptions window;
    window.contentDir = options.contentDir;
    window.dataDir = options.dataDir.value_or(engine::PlayerPrefs::DefaultDataDir());
    window.language = options.language;
    window.seed = options.seed;
    window.frameLimit = options.frames;
    window.autoplay = options.autoplay;
    window.autoplaySession = SessionOptions(options);
    if (options.screenshotDir) {
        window.screenshotDir = *options.screenshotDir;
    }
    return WindowedSession::Run(window, out);
}

}  // namespace app
