#include "app/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <system_error>

namespace app {
namespace {

// The headless screen that script points address.
constexpr float kScreenWidth = 1080.0f;
constexpr float kScreenHeight = 1920.0f;
// Game time that one wait may run: an hour is far more than any screen of the game waits, and
// at the shortest frame duration still a run of seconds.
constexpr double kLongestWait = 3600.0;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view TrimStart(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    return s;
}

// The words of one line, read from the left; a word starting with '#' ends the words.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}

    bool Next(std::string_view& word) {
        rest_ = TrimStart(rest_);
        if (rest_.empty() || rest_.front() == '#') {
            rest_ = {};
            return false;
        }
        std::size_t end = 0;
        while (end < rest_.size() && !IsBlank(rest_[end])) {
            ++end;
        }
        word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return true;
    }
    // The rest of the line as written, without the blanks around it; comments included.
    std::string_view RawRest() const { return TrimEnd(TrimStart(rest_)); }

private:
    std::string_view rest_;
};

// A line failed to parse; carries the message for the line's error.
struct LineError {
    std::string message;
};

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

class LineParser {
public:
    LineParser(std::string_view command, Words& words) : command_(command), words_(words) {}

    std::string_view Word(const char* what) {
        std::string_view word;
        if (!words_.Next(word)) {
            throw LineError{std::string(command_) + ": missing " + what};
        }
        return word;
    }
    bool Optional(std::string_view& word) { return words_.Next(word); }
    void End() {
        std::string_view extra;
        if (words_.Next(extra)) {
            throw LineError{std::string(command_) + ": unexpected " + Quoted(extra)};
        }
    }

    double Seconds() {
        const std::string_view word = Word("a number of seconds");
        double value = 0.0;
        if (!ParseDouble(word, value) || value < 0.0) {
            throw LineError{std::string(command_) + ": " + Quoted(word) +
                            " is not a number of seconds (0 or more)"};
        }
        if (value > kLongestWait) {
            throw LineError{std::string(command_) + ": " + std::string(word) +
                            " seconds is longer than a wait may be (at most 3600, one hour of "
                            "game time)"};
        }
        return value;
    }
    std::int32_t Count(const char* what) {
        const std::string_view word = Word(what);
        return CountFrom(word, what);
    }
    std::int32_t CountFrom(std::string_view word, const char* what) {
        std::int32_t value = 0;
        if (!ParseInt(word, value) || value < 0) {
            throw LineError{std::string(command_) + ": " + Quoted(word) + " is not " + what};
        }
        return value;
    }
    std::int32_t Integer(const char* what) {
        const std::string_view word = Word(what);
        std::int32_t value = 0;
        if (!ParseInt(word, value)) {
            throw LineError{std::string(command_) + ": " + Quoted(word) + " is not " + what};
        }
        return value;
    }
    engine::Vector2 Point() {
        const float x = Coordinate("x", kScreenWidth);
        const float y = Coordinate("y", kScreenHeight);
        return {x, y};
    }
    bool Choice(std::string_view yes, std::string_view no) {
        const std::string what = std::string(yes) + " or " + std::string(no);
        const std::string_view word = Word(what.c_str());
        if (word == yes) {
            return true;
        }
        if (word == no) {
            return false;
        }
        throw LineError{std::string(command_) + ": expected " + what + ", not " + Quoted(word)};
    }

    static bool ParseDouble(std::string_view word, double& value) {
        const char* end = word.data() + word.size();
        const auto [ptr, ec] = std::from_chars(word.data(), end, value);
        return ec == std::errc() && ptr == end && std::isfinite(value);
    }
    static bool ParseInt(std::string_view word, std::int32_t& value) {
        const char* end = word.data() + word.size();
        const auto [ptr, ec] = std::from_chars(word.data(), end, value);
        return ec == std::errc() && ptr == end;
    }

private:
    float Coordinate(const char* axis, float limit) {
        const std::string what = std::string("the ") + axis + " of a screen point";
        const std::string_view word = Word(what.c_str());
        double value = 0.0;
        if (!ParseDouble(word, value)) {
            throw LineError{std::string(command_) + ": " + Quoted(word) + " is not " + what};
        }
        // The screen's last pixel ends just short of its width and height.
        if (value < 0.0 || value >= static_cast<double>(limit)) {
            throw LineError{std::string(command_) + ": " + axis + " " + std::string(word) +
                            " is off the screen (1080 x 1920, origin bottom-left)"};
        }
        return static_cast<float>(value);
    }

    std::string_view command_;
    Words& words_;
};

bool IsFileNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

std::string ScreenshotName(std::string_view word) {
    bool ok = !word.empty() && word.front() != '.';
    for (char c : word) {
        ok = ok && IsFileNameCharacter(c);
    }
    if (!ok) {
        throw LineError{"screenshot: " + Quoted(word) +
                        " is not a file name (letters, digits, '-', '_' and '.', not starting "
                        "with '.')"};
    }
    std::string name(word);
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) {
        name += ".png";
    }
    return name;
}

using Handler = std::function<void(LineParser&, ScriptCommand&)>;

void ParseAds(LineParser& p, ScriptCommand& c) {
    const std::string_view what = p.Word("ready, reward, banner or interstitial");
    if (what == "ready") {
        c.kind = ScriptCommandKind::AdsReady;
        c.flag = p.Choice("on", "off");
    } else if (what == "reward") {
        c.kind = ScriptCommandKind::AdsReward;
        const std::string_view outcome = p.Word("earned, closed or none");
        if (outcome == "earned") {
            c.reward = services::RewardedOutcome::Earned;
        } else if (outcome == "closed") {
            c.reward = services::RewardedOutcome::ClosedEarly;
        } else if (outcome == "none") {
            c.reward = services::RewardedOutcome::NoneReady;
        } else {
            throw LineError{"ads reward: expected earned, closed or none, not " + Quoted(outcome)};
        }
    } else if (what == "banner") {
        c.kind = ScriptCommandKind::AdsBanner;
        c.flag = p.Choice("fill", "nofill");
    } else if (what == "interstitial") {
        c.kind = ScriptCommandKind::AdsInterstitial;
        c.flag = p.Choice("fill", "nofill");
    } else {
        throw LineError{"ads: expected ready, reward, banner or interstitial, not " + Quoted(what)};
    }
}

void ParseExpect(LineParser& p, Words& words, ScriptCommand& c) {
    const std::string_view what = p.Word("scene, pref, active, text or stage");
    if (what == "scene") {
        c.kind = ScriptCommandKind::ExpectScene;
        c.name = p.Word("a screen name");
    } else if (what == "pref") {
        c.kind = ScriptCommandKind::ExpectPref;
        c.name = p.Word("a key");
        c.text = p.Word("a value (or absent)");
        c.absent = c.text == "absent";
    } else if (what == "active") {
        c.kind = ScriptCommandKind::ExpectActive;
        c.type = p.Word("a component type");
        c.field = p.Word("a field");
        c.flag = p.Choice("true", "false");
    } else if (what == "text") {
        c.kind = ScriptCommandKind::ExpectText;
        c.type = p.Word("a component type");
        c.field = p.Word("a field");
        c.text = words.RawRest();
        return;  // the text is the rest of the line
    } else if (what == "stage") {
        c.kind = ScriptCommandKind::ExpectStage;
        c.number = p.Integer("a stage index");
    } else {
        throw LineError{"expect: expected scene, pref, active, text or stage, not " + Quoted(what)};
    }
    p.End();
}

const std::map<std::string_view, Handler>& Commands() {
    using K = ScriptCommandKind;
    static const std::map<std::string_view, Handler> commands = {
        {"wait",
         [](LineParser& p, ScriptCommand& c) {
             c.kind = K::Wait;
             c.seconds = p.Seconds();
         }},
        {"frames",
         [](LineParser& p, ScriptCommand& c) {
             c.kind = K::Frames;
             c.number = p.Count("a number of frames");
         }},
        {"tap",
         [](LineParser& p, ScriptCommand& c) {
             c.kind = K::Tap;
             c.point = p.Point();
         }},
        {"press",
         [](LineParser& p, ScriptCommand& c) {
             c.kind = K::Press;
             c.point = p.Point();
         }},
        {"release", [](LineParser&, ScriptCommand& c) { c.kind = K::Release; }},
        {"tap-object",
         [](LineParser& p, ScriptCommand& c) {
             c.kind = K::TapObject;
             c.type = p.Word("a component type");
             std::string_view index;
             if (p.Optional(index)) {
                 c.number = p.CountFrom(index, "an index (0 or more)");
             }
         }},
        {"tap-field",
         [](LineParser& p, ScriptCommand& c) {
             c.kind = K::TapField;
             c.type = p.Word("a component type");
             c.field = p.Word("a field");
         }},
        {"tap-answer", [](LineParser&, ScriptCommand& c) { c.kind = K::TapAnswer; }},
        {"tap-miss", [](LineParser&, ScriptCommand& c) { c.kind = K::TapMiss; }},
        {"back", [](LineParser&, ScriptCommand& c) { c.kind = K::Back; }},
        {"ads", ParseAds},
        {"net",
         [](LineParser& p, ScriptCommand& c) {
             c.kind = K::Net;
             c.flag = p.Choice("online", "offline");
         }},
        {"screenshot",
         [](LineParser& p, ScriptCommand& c) {
             c.kind = K::Screenshot;
             c.name = ScreenshotName(p.Word("a name"));
         }},
        {"quit", [](LineParser&, ScriptCommand& c) { c.kind = K::Quit; }},
    };
    return commands;
}

ScriptCommand ParseLine(std::string_view command, Words& words, int line) {
    ScriptCommand c;
    c.line = line;
    LineParser p(command, words);
    if (command == "expect") {
        ParseExpect(p, words, c);
        return c;
    }
    const auto& commands = Commands();
    const auto it = commands.find(command);
    if (it == commands.end()) {
        throw LineError{"unknown command " + Quoted(command)};
    }
    it->second(p, c);
    p.End();
    return c;
}

// The command's own text: up to its comment (the whole line for expect text).
std::string SourceOf(std::string_view raw, const ScriptCommand& c) {
    std::string_view text = TrimStart(raw);
    if (c.kind != ScriptCommandKind::ExpectText) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '#' && (i == 0 || IsBlank(text[i - 1]))) {
                text = text.substr(0, i);
                break;
            }
        }
    }
    return std::string(TrimEnd(text));
}

}  // namespace

std::string ScriptError::Describe(std::string_view file) const {
    return std::string(file) + ":" + std::to_string(line) + ": " + message;
}

ScriptParseResult ScriptParser::Parse(std::string_view text) {
    ScriptParseResult result;
    // A byte-order mark some editors write.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    int line = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view raw = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++line;
        if (raw.find('\0') != std::string_view::npos) {
            result.error = ScriptError{line, "a NUL byte: this is not a text file"};
            result.commands.clear();
            return result;
        }
        Words words(raw);
        std::string_view command;
        if (!words.Next(command)) {
            continue;  // blank or comment
        }
        try {
            result.commands.push_back(ParseLine(command, words, line));
            result.commands.back().source = SourceOf(raw, result.commands.back());
        } catch (const LineError& e) {
            result.error = ScriptError{line, e.message};
            result.commands.clear();
            return result;
        }
    }
    return result;
}

}  // namespace app
