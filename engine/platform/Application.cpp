#include "engine/platform/Application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/base/RunState.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
constexpr Clock::duration kReachabilityRefresh = std::chrono::seconds(1);

// What the program or the test around the launches says about the device: a language and a
// network set on the command line or by a test. They hold until their setter changes them.
struct DeviceOverrides {
    std::mutex mutex;
    std::optional<SystemLanguage> language;
    std::optional<NetworkReachability> reachability;
};

DeviceOverrides& Overrides() {
    static DeviceOverrides overrides;
    return overrides;
}

// What a launch learns and asks for: the environment's language (read once a run), the last
// reading of the interfaces, and a quit request. A new launch starts with none of them.
struct ApplicationState {
    std::optional<SystemLanguage> environmentLanguage;
    NetworkReachability reachability = NetworkReachability::NotReachable;
    std::optional<Clock::time_point> reachabilityReadAt;
    bool quitting = false;
};

ApplicationState& TheApplication() {
    return RunState::Get<ApplicationState>();
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EqualsLower(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Lower(text[i]) != lower[i]) {
            return false;
        }
    }
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The Chinese variant named by the subtags after "zh": a script wins over a region.
SystemLanguage ChineseVariant(std::string_view subtags) {
    std::optional<SystemLanguage> byRegion;
    while (!subtags.empty()) {
        const std::size_t end = subtags.find_first_of("-_");
        const std::string_view tag = subtags.substr(0, end);
        subtags = end == std::string_view::npos ? std::string_view() : subtags.substr(end + 1);
        if (EqualsLower(tag, "hans")) {
            return SystemLanguage::ChineseSimplified;
        }
        if (EqualsLower(tag, "hant")) {
            return SystemLanguage::ChineseTraditional;
        }
        if (!byRegion && (EqualsLower(tag, "cn") || EqualsLower(tag, "sg"))) {
            byRegion = SystemLanguage::ChineseSimplified;
        } else if (!byRegion &&
                   (EqualsLower(tag, "tw") || EqualsLower(tag, "hk") || EqualsLower(tag, "mo"))) {
            byRegion = SystemLanguage::ChineseTraditional;
        }
    }
    return byRegion.value_or(SystemLanguage::Chinese);
}

SystemLanguage EnvironmentLanguage() {
    // An empty variable counts as unset, as in the C library.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return Application::LanguageOfLocale(value);
        }
    }
    return SystemLanguage::Unknown;
}

bool IsCarrierName(std::string_view name) {
    for (std::string_view prefix : {"wwan", "rmnet", "ppp", "wwp"}) {
        if (StartsWith(name, prefix)) {
            return true;
        }
    }
    return false;
}

bool HasRoutableAddress(const sockaddr* address) {
    if (address == nullptr) {
        return false;
    }
    if (address->sa_family == AF_INET) {
        return true;
    }
    if (address->sa_family == AF_INET6) {
        sockaddr_in6 v6{};
        std::memcpy(&v6, address, sizeof v6);
        // Global unicast is 2000::/3; link-local, unique-local and loopback reach no internet.
        return (v6.sin6_addr.s6_addr[0] & 0xE0) == 0x20;
    }
    return false;
}

NetworkReachability ReadInterfaces() {
#ifdef __EMSCRIPTEN__
    // A page sees no network interfaces: the browser build forces the reachability from what
    // the browser reports (navigator.onLine).
    return NetworkReachability::NotReachable;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return NetworkReachability::NotReachable;
    }
    const NetworkReachability result = Application::ReachabilityOf(list);
    freeifaddrs(list);
    return result;
#endif
}

}  // namespace

SystemLanguage Application::systemLanguage() {
    {
        DeviceOverrides& o = Overrides();
        const std::lock_guard lock(o.mutex);
        if (o.language) {
            return *o.language;
        }
    }
    ApplicationState& s = TheApplication();
    if (!s.environmentLanguage) {
        s.environmentLanguage = EnvironmentLanguage();
    }
    return *s.environmentLanguage;
}

void Application::SetSystemLanguage(std::string_view code) {
    const SystemLanguage language = ParseLanguageCode(code).value_or(SystemLanguage::Other);
    DeviceOverrides& o = Overrides();
    const std::lock_guard lock(o.mutex);
    o.language = language;
}

void Application::ClearSystemLanguage() {
    DeviceOverrides& o = Overrides();
    const std::lock_guard lock(o.mutex);
    o.language.reset();
}

std::optional<SystemLanguage> Application::ParseLanguageCode(std::string_view code) {
    if (code.empty()) {
        return SystemLanguage::Unknown;
    }
    const std::size_t end = code.find_first_of("-_");
    const std::string_view language = code.substr(0, end);
    const std::string_view subtags =
        end == std::string_view::npos ? std::string_view() : code.substr(end + 1);

    if (language.size() < 2 || language.size() > 3) {
        return std::nullopt;
    }
    for (char c : language) {
        if (!IsLetter(c)) {
            return std::nullopt;
        }
    }
    if (end != std::string_view::npos) {
        std::size_t length = 0;
        for (char c : subtags) {
            if (c == '-' || c == '_') {
                if (length == 0) {
                    return std::nullopt;
                }
                length = 0;
            } else if (IsLetter(c) || IsDigit(c)) {
                if (++length > 8) {
                    return std::nullopt;
                }
            } else {
                return std::nullopt;
            }
        }
        if (length == 0) {
            return std::nullopt;
        }
    }

    struct Known {
        std::string_view code;
        SystemLanguage language;
    };
    static constexpr std::array<Known, 12> kKnown{{
        {"ko", SystemLanguage::Korean},
        {"en", SystemLanguage::English},
        {"ja", SystemLanguage::Japanese},
        {"de", SystemLanguage::German},
        {"es", SystemLanguage::Spanish},
        {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian},  // the older code, still reported by some systems
        {"zh", SystemLanguage::Chinese},
        {"pt", SystemLanguage::Portuguese},
        {"fr", SystemLanguage::French},
        {"it", SystemLanguage::Italian},
        {"ru", SystemLanguage::Russian},
    }};
    for (const Known& known : kKnown) {
        if (EqualsLower(language, known.code)) {
            return known.language == SystemLanguage::Chinese ? ChineseVariant(subtags)
                                                             : known.language;
        }
    }
    return SystemLanguage::Other;
}

SystemLanguage Application::LanguageOfLocale(std::string_view locale) {
    // "language_REGION.codeset@modifier": only the part before the codeset names the language.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return SystemLanguage::Unknown;
    }
    return ParseLanguageCode(locale).value_or(SystemLanguage::Other);
}

std::string Application::version() {
    return HM_APP_VERSION;
}

NetworkReachability Application::internetReachability() {
    {
        DeviceOverrides& o = Overrides();
        const std::lock_guard lock(o.mutex);
        if (o.reachability) {
            return *o.reachability;
        }
    }
    ApplicationState& s = TheApplication();
    const Clock::time_point now = Clock::now();
    if (!s.reachabilityReadAt || now - *s.reachabilityReadAt >= kReachabilityRefresh) {
        s.reachability = ReadInterfaces();
        s.reachabilityReadAt = now;
    }
    return s.reachability;
}

void Application::ForceReachability(std::optional<NetworkReachability> reachability) {
    {
        DeviceOverrides& o = Overrides();
        const std::lock_guard lock(o.mutex);
        o.reachability = reachability;
    }
    TheApplication().reachabilityReadAt.reset();
}

NetworkReachability Application::ReachabilityOf(const ifaddrs* interfaces) {
    bool carrier = false;
    for (const ifaddrs* i = interfaces; i != nullptr; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        const auto has = [flags](int flag) { return (flags & static_cast<unsigned>(flag)) != 0; };
        if (!has(IFF_UP) || !has(IFF_RUNNING) || has(IFF_LOOPBACK) ||
            !HasRoutableAddress(i->ifa_addr)) {
            continue;
        }
        if (i->ifa_name != nullptr && IsCarrierName(i->ifa_name)) {
            carrier = true;
        } else {
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork
                   : NetworkReachability::NotReachable;
}

void Application::Quit() {
    TheApplication().quitting = true;
    if (World::HasCurrent()) {
        World::Current().Quit();
    }
}

bool Application::isQuitting() {
    return TheApplication().quitting || (World::HasCurrent() && World::Current().quitRequested());
}

}  // namespace engine
