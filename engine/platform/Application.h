#pragma once

#include <optional>
#include <string>
#include <string_view>

struct ifaddrs;

namespace engine {

enum class SystemLanguage {
    Unknown,
    Korean,
    English,
    Japanese,
    German,
    Spanish,
    Indonesian,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Portuguese,
    French,
    Italian,
    Russian,
    Other,
};

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// Facts about the running app: its language, version, network and quitting.
class Application {
public:
    // The command-line setting if one was made, else the locale environment (LC_ALL, then
    // LC_MESSAGES, then LANG), read once; "C", "POSIX" or nothing give Unknown.
    [[nodiscard]] static SystemLanguage systemLanguage();
    // Sets the language from a code such as "ko", "zh-Hant" or "pt_BR"; a code that is not one
    // of ours (or not a code) gives Other, "" gives Unknown. The setting, like the forced
    // reachability below, is the device's: it holds across launches until it is changed.
    static void SetSystemLanguage(std::string_view code);
    // Drops that setting: the environment's language counts again.
    static void ClearSystemLanguage();
    // The language of a code ("" gives Unknown, an unknown language Other); nullopt when the
    // text is not a language code at all (a language of 2 or 3 letters, then subtags of 1 to 8
    // letters or digits, separated by '-' or '_').
    [[nodiscard]] static std::optional<SystemLanguage> ParseLanguageCode(std::string_view code);
    // The language of a locale value such as "ko_KR.UTF-8" or "C".
    [[nodiscard]] static SystemLanguage LanguageOfLocale(std::string_view locale);

    // The app version of this build ("1.12").
    [[nodiscard]] static std::string version();

    // Whether the machine has a network interface that could reach the internet; no traffic is
    // sent. Cheap enough for every frame: the interfaces are read at most once a second.
    [[nodiscard]] static NetworkReachability internetReachability();
    // Overrides the interfaces (tests, headless runs, scripts); nullopt reads them again.
    static void ForceReachability(std::optional<NetworkReachability> reachability);
    // The reachability that a list of interfaces (as getifaddrs gives it) stands for: an
    // interface that is up, running, not loopback, with an IPv4 or a global IPv6 address; names
    // starting "wwan", "rmnet", "ppp" or "wwp" are carrier data, the others local-area network,
    // which wins when both are there.
    [[nodiscard]] static NetworkReachability ReachabilityOf(const ifaddrs* interfaces);

    // Asks the running World to stop after this frame; the request ends with the run.
    static void Quit();
    [[nodiscard]] static bool isQuitting();
};

}  // namespace engine
