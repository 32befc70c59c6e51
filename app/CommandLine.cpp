#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <system_error>

#include "app/ContentLocation.h"
#include "app/ExitStatus.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace app {
namespace {

// A check after parsing failed: the message for the user.
struct UsageError {
    std::string message;
};

void Require(bool holds, const std::string& message) {
    if (!holds) {
        throw UsageError{message};
    }
}

constexpr double kMinStep = 0.001;

// CLI11 reads an empty text as the zero of a number, and an empty text is no language code or
// folder either: a value given must be there.
void RequireValues(std::initializer_list<const CLI::Option*> options) {
    for (const CLI::Option* option : options) {
        for (const std::string& value : option->results()) {
            Require(!value.empty(), option->get_name() + ": the value must not be empty");
        }
    }
}

// A frame count in decimal digits; CLI11 would take a number too large for 64 bits as the
// largest one, a run that never ends.
std::uint64_t FrameCount(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    Require(!text.empty() && ec == std::errc() && ptr == end && value >= 0,
            "--frames: \"" + text + "\" is not a number of frames (a whole number from 0 to " +
                std::to_string(std::numeric_limits<std::int64_t>::max()) + ")");
    return static_cast<std::uint64_t>(value);
}

void CheckOptions(ProgramOptions& o, bool contentGiven, bool stepGiven) {
    if (o.dataDir) {
        Require(!o.dataDir->empty(), "--data-dir: the folder name must not be empty");
    }
    if (o.language) {
        Require(engine::Application::ParseLanguageCode(*o.language).has_value(),
                "--lang: \"" + *o.language +
                    "\" is not a language code (for example ko, en, ja, de, zh-Hans, zh-Hant)");
    }
    if (!o.prefs) {
        if (contentGiven) {
            std::error_code ec;
            Require(std::filesystem::is_directory(o.contentDir, ec),
                    "--content: " + o.contentDir.string() + " is not a folder");
        } else {
            const ContentLocation::Found found = ContentLocation::FindForThisProgram();
            Require(found.folder.has_value(), found.Error());
            o.contentDir = *found.folder;
        }
    }
    // A shorter frame would make every wait of the game, and the autoplay's no-progress limit,
    // a matter of millions of frames.
    Require(std::isfinite(o.step) && o.step >= kMinStep && o.step <= 1.0,
            "--step: the frame duration must be from 0.001 to 1 second");
    if (o.autoplay) {
        Require(*o.autoplay >= 1, "--autoplay: the number of attempts must be 1 or more");
    }
    if (!o.headless) {
        Require(!o.script, "--script needs --headless");
        Require(!stepGiven, "--step needs --headless (the window measures its frames)");
    } else {
        Require(o.script || o.autoplay || o.frames,
                "--headless needs something to end the run: --frames N, --script FILE or "
                "--autoplay N");
    }
    if (o.script) {
        std::error_code ec;
        Require(std::filesystem::is_regular_file(*o.script, ec),
                "--script: " + o.script->string() + " is not a file");
    }
    if (o.prefs) {
        o.prefs->dataDir = o.dataDir.value_or(engine::PlayerPrefs::DefaultDataDir());
        if (o.prefs->action != PrefsCommand::Action::List) {
            Require(!o.prefs->key.empty(), "prefs: the key must not be empty");
        }
    }
}

}  // namespace

CommandLine::Parsed CommandLine::Parse(const std::vector<std::string>& args, std::ostream& out,
                                       std::ostream& err) {
    Parsed parsed;
    ProgramOptions& o = parsed.options;

    CLI::App cli{"Hollowmere: a one-tap horror puzzle game.", "hollowmere"};
    cli.footer(
        "Exit statuses: 0 the run ended normally; 1 a failure not listed here; 2 bad arguments, "
        "a bad script or bad content (a missing content folder included); 3 a script's "
        "expectation did not hold.");
    cli.set_version_flag("--version", "hollowmere " + engine::Application::version());

    std::string content;
    std::string dataDir;
    std::string script;
    std::string screenshotDir;
    std::string language;
    std::uint32_t seed = 0;
    std::string frames;
    int autoplay = 0;
    auto* contentOption =
        cli.add_option("--content", content,
                       "The content folder (default: ../share/games/hollowmere beside the program, "
                       "else the build's own)")
            ->type_name("DIR");
    auto* dataOption =
        cli.add_option("--data-dir", dataDir,
                       "Where the prefs, the log and analytics go (default: the user's data "
                       "folder; a headless run without it keeps them in memory)")
            ->type_name("DIR");
    auto* langOption =
        cli.add_option("--lang", language, "The system language: ko, en, ja, de, zh-Hans, ...")
            ->type_name("CODE");
    auto* seedOption =
        cli.add_option("--seed", seed, "The random seed (headless default 0)")->type_name("N");
    auto* headlessOption =
        cli.add_flag("--headless", o.headless, "Run without a window, printing the transcript");
    auto* framesOption = cli.add_option("--frames", frames, "Quit after N frames")->type_name("N");
    auto* stepOption =
        cli.add_option("--step", o.step, "Headless frame duration in seconds (default 1/60)")
            ->type_name("SECONDS");
    auto* scriptOption =
        cli.add_option("--script", script, "Play a script (headless)")->type_name("FILE");
    auto* autoplayOption =
        cli.add_option("--autoplay", autoplay, "Play N stage attempts by the seed")->type_name("N");
    scriptOption->excludes(autoplayOption);
    auto* screenshotOption =
        cli.add_option("--screenshot-dir", screenshotDir, "Where screenshots are written")
            ->type_name("DIR");
    auto* frameStatsOption =
        cli.add_flag("--frame-stats", o.frameStats,
                     "At the end, frame-time percentiles and the worst frames (on standard error)");

    PrefsCommand::Request prefs;
    auto* prefsCommand = cli.add_subcommand("prefs", "Read and edit the prefs store of --data-dir");
    prefsCommand->require_subcommand(1);
    prefsCommand->fallthrough();
    auto* list = prefsCommand->add_subcommand("list", "Every pref: KEY TYPE VALUE");
    auto* get = prefsCommand->add_subcommand("get", "The value of a key");
    get->add_option("KEY", prefs.key)->required();
    auto* set = prefsCommand->add_subcommand("set", "Store a value (a number as an integer)");
    set->add_option("KEY", prefs.key)->required();
    set->add_option("VALUE", prefs.value)->required();
    set->add_flag("--string", prefs.forceString, "Store the value as text");
    auto* remove = prefsCommand->add_subcommand("delete", "Remove a key");
    remove->add_option("KEY", prefs.key)->required();
    for (CLI::App* sub : {list, get, set, remove}) {
        sub->fallthrough();
    }
    // What only a game run uses; `prefs` refuses them rather than ignore them.
    const CLI::Option* const gameRunOptions[] = {
        contentOption, langOption,   seedOption,     headlessOption,   framesOption,
        stepOption,    scriptOption, autoplayOption, screenshotOption, frameStatsOption};

    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        cli.parse(reversed);
        RequireValues({contentOption, langOption, seedOption, framesOption, stepOption,
                       scriptOption, autoplayOption, screenshotOption});
        if (contentOption->count() > 0) {
            o.contentDir = content;
        }
        if (dataOption->count() > 0) {
            o.dataDir = dataDir;
        }
        if (langOption->count() > 0) {
            o.language = language;
        }
        if (seedOption->count() > 0) {
            o.seed = seed;
        }
        if (framesOption->count() > 0) {
            o.frames = FrameCount(frames);
        }
        if (scriptOption->count() > 0) {
            o.script = script;
        }
        if (autoplayOption->count() > 0) {
            o.autoplay = autoplay;
        }
        if (screenshotOption->count() > 0) {
            o.screenshotDir = screenshotDir;
        }
        if (prefsCommand->parsed()) {
            for (const CLI::Option* option : gameRunOptions) {
                Require(option->count() == 0, "prefs takes only --data-dir: " + option->get_name() +
                                                  " is for a game run");
            }
            prefs.action = list->parsed()  ? PrefsCommand::Action::List
                           : get->parsed() ? PrefsCommand::Action::Get
                           : set->parsed() ? PrefsCommand::Action::Set
                                           : PrefsCommand::Action::Delete;
            o.prefs = prefs;
        }
        CheckOptions(o, contentOption->count() > 0, stepOption->count() > 0);
    } catch (const CLI::ParseError& e) {
        const bool noAction = prefsCommand->parsed() && !list->parsed() && !get->parsed() &&
                              !set->parsed() && !remove->parsed();
        if (noAction && e.get_exit_code() != 0) {
            err << "hollowmere: prefs: expected list, get KEY, set KEY VALUE or delete KEY\n"
                   "Run with prefs --help for more information.\n";
            parsed.exitStatus = ToInt(ExitStatus::BadInput);
            return parsed;
        }
        if (e.get_exit_code() == 0) {
            // --help or --version: printed as CLI11 formats them.
            parsed.exitStatus = cli.exit(e, out, err);
            return parsed;
        }
        err << "hollowmere: " << e.what() << "\nRun with "
            << (prefsCommand->parsed() ? "prefs --help" : "--help") << " for more information.\n";
        parsed.exitStatus = ToInt(ExitStatus::BadInput);
    } catch (const UsageError& e) {
        err << "hollowmere: " << e.message << "\nRun with "
            << (prefsCommand->parsed() ? "prefs --help" : "--help") << " for more information.\n";
        parsed.exitStatus = ToInt(ExitStatus::BadInput);
    }
    return parsed;
}

}  // namespace app
