#include "engine/platform/Application.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/base/RunState.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/support/EmptySceneSource.h"
#include "tests/support/EnvScope.h"

namespace engine {
namespace {

// Each test is a run of its own and leaves the device's settings as it found them: none.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { DropSettings(); }
    void TearDown() override { DropSettings(); }

    static void DropSettings() {
        Application::ClearSystemLanguage();
        Application::ForceReachability(std::nullopt);
    }

    std::optional<RunState> run_{std::in_place};
    // A new launch: what the environment says is read afresh.
    void NewRun() {
        run_.reset();
        run_.emplace();
    }
};

using L = SystemLanguage;

TEST_F(ApplicationTest, LanguageCodes) {
    struct Case {
        const char* code;
        std::optional<SystemLanguage> expected;  // nullopt: not a language code
    };
    const Case cases[] = {
        {"", L::Unknown},
        {"ko", L::Korean},
        {"ko-KR", L::Korean},
        {"KO", L::Korean},
        {"en", L::English},
        {"en_US", L::English},
        {"ja", L::Japanese},
        {"de", L::German},
        {"es", L::Spanish},
        {"es-419", L::Spanish},
        {"id", L::Indonesian},
        {"in", L::Indonesian},
        {"zh", L::Chinese},
        {"zh-Hans", L::ChineseSimplified},
        {"zh-hans", L::ChineseSimplified},
        {"zh-Hant", L::ChineseTraditional},
        {"zh-Hant-CN", L::ChineseTraditional},  // the script decides over the region
        {"zh-Hans-HK", L::ChineseSimplified},
        {"zh-CN", L::ChineseSimplified},
        {"zh_SG", L::ChineseSimplified},
        {"zh-TW", L::ChineseTraditional},
        {"zh-HK", L::ChineseTraditional},
        {"zh-MO", L::ChineseTraditional},
        {"zh-US", L::Chinese},
        {"pt", L::Portuguese},
        {"pt-BR", L::Portuguese},
        {"fr", L::French},
        {"it", L::Italian},
        {"ru", L::Russian},
        {"nl", L::Other},
        {"kor", L::Other},
        {"k", std::nullopt},
        {"korean", std::nullopt},
        {"en-", std::nullopt},
        {"-en", std::nullopt},
        {"en--US", std::nullopt},
        {"e1", std::nullopt},
        {"en US", std::nullopt},
        {"zh-Hant-abcdefghi", std::nullopt},
        {"한국어", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Application::ParseLanguageCode(c.code), c.expected) << "'" << c.code << "'";
        Application::SetSystemLanguage(c.code);
        EXPECT_EQ(Application::systemLanguage(), c.expected.value_or(L::Other))
            << "set '" << c.code << "'";
    }
}

TEST_F(ApplicationTest, LanguageFromTheLocaleEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {"ko_KR.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8", L::Korean},
        {"", "zh_TW.UTF-8", "en_US.UTF-8", L::ChineseTraditional},
        {nullptr, nullptr, "ja_JP.UTF-8", L::Japanese},
        {nullptr, nullptr, "de_DE@euro", L::German},
        {nullptr, nullptr, "zh_CN.GB18030", L::ChineseSimplified},
        {nullptr, nullptr, "nl_NL.UTF-8", L::Other},
        {"C", nullptr, "ko_KR.UTF-8", L::Unknown},
        {"POSIX", nullptr, nullptr, L::Unknown},
        {nullptr, nullptr, "C.UTF-8", L::Unknown},
        {nullptr, nullptr, nullptr, L::Unknown},
        {nullptr, nullptr, "", L::Unknown},
    };
    testing::EnvScope env;
    for (const Case& c : cases) {
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        NewRun();
        EXPECT_EQ(Application::systemLanguage(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }

    env.Set("LC_ALL", "ko_KR.UTF-8");
    NewRun();
    EXPECT_EQ(Application::systemLanguage(), L::Korean);
    env.Set("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), L::Korean);  // read once
    Application::SetSystemLanguage("ru");
    EXPECT_EQ(Application::systemLanguage(), L::Russian);  // the setting wins
    NewRun();
    EXPECT_EQ(Application::systemLanguage(), L::Russian);  // the device's, across launches
    Application::ClearSystemLanguage();
    EXPECT_EQ(Application::systemLanguage(), L::French);
}

TEST_F(ApplicationTest, VersionHasTwoParts) {
    const std::string version = Application::version();
    const std::size_t dot = version.find('.');
    ASSERT_NE(dot, std::string::npos) << version;
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    EXPECT_TRUE(digits(std::string_view(version).substr(0, dot))) << version;
    EXPECT_TRUE(digits(std::string_view(version).substr(dot + 1))) << version;
}

// A fake interface list as getifaddrs gives it.
class Interfaces {
public:
    enum class Address { None, IPv4, IPv6 };
    struct Fake {
        const char* name;
        unsigned flags;
        Address address;
        const char* text;  // the address, for IPv4 and IPv6
    };

    explicit Interfaces(const std::vector<Fake>& fakes) : nodes_(fakes.size()) {
        storage_.resize(fakes.size());
        for (std::size_t i = 0; i < fakes.size(); ++i) {
            const Fake& fake = fakes[i];
            ifaddrs& node = nodes_[i];
            node.ifa_name = const_cast<char*>(fake.name);
            node.ifa_flags = fake.flags;
            node.ifa_next = i + 1 < fakes.size() ? &nodes_[i + 1] : nullptr;
            sockaddr_storage& address = storage_[i];
            if (fake.address == Address::IPv4) {
                sockaddr_in v4{};
                v4.sin_family = AF_INET;
                EXPECT_EQ(inet_pton(AF_INET, fake.text, &v4.sin_addr), 1);
                std::memcpy(&address, &v4, sizeof v4);
            } else if (fake.address == Address::IPv6) {
                sockaddr_in6 v6{};
                v6.sin6_family = AF_INET6;
                EXPECT_EQ(inet_pton(AF_INET6, fake.text, &v6.sin6_addr), 1);
                std::memcpy(&address, &v6, sizeof v6);
            }
            node.ifa_addr =
                fake.address == Address::None ? nullptr : reinterpret_cast<sockaddr*>(&address);
        }
    }

    [[nodiscard]] const ifaddrs* list() const { return nodes_.empty() ? nullptr : &nodes_[0]; }

private:
    std::vector<ifaddrs> nodes_;
    std::vector<sockaddr_storage> storage_;
};

TEST_F(ApplicationTest, ReachabilityFromTheInterfaces) {
    using A = Interfaces::Address;
    using R = NetworkReachability;
    constexpr unsigned kLive = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* name;
        std::vector<Interfaces::Fake> interfaces;
        NetworkReachability expected;
    };
    const std::vector<Case> cases{
        {"none", {}, R::NotReachable},
        {"loopback only", {{"lo", kLive | IFF_LOOPBACK, A::IPv4, "127.0.0.1"}}, R::NotReachable},
        {"wired", {{"eth0", kLive, A::IPv4, "192.0.2.10"}}, R::ReachableViaLocalAreaNetwork},
        {"up but not running", {{"eth0", IFF_UP, A::IPv4, "192.0.2.10"}}, R::NotReachable},
        {"down", {{"eth0", 0, A::IPv4, "192.0.2.10"}}, R::NotReachable},
        {"no address", {{"wlan0", kLive, A::None, nullptr}}, R::NotReachable},
        {"link-local IPv6 only", {{"wlan0", kLive, A::IPv6, "fe80::1"}}, R::NotReachable},
        {"unique-local IPv6 only", {{"wlan0", kLive, A::IPv6, "fd00::1"}}, R::NotReachable},
        {"global IPv6",
         {{"wlan0", kLive, A::IPv6, "2001:db8::1"}},
         R::ReachableViaLocalAreaNetwork},
        {"wwan", {{"wwan0", kLive, A::IPv4, "10.1.2.3"}}, R::ReachableViaCarrierDataNetwork},
        {"rmnet",
         {{"rmnet_data0", kLive, A::IPv6, "2001:db8::2"}},
         R::ReachableViaCarrierDataNetwork},
        {"ppp", {{"ppp0", kLive, A::IPv4, "10.1.2.3"}}, R::ReachableViaCarrierDataNetwork},
        {"wwp", {{"wwp0s20f0u6", kLive, A::IPv4, "10.1.2.3"}}, R::ReachableViaCarrierDataNetwork},
        {"carrier down, wired up",
         {{"wwan0", IFF_UP, A::IPv4, "10.1.2.3"}, {"eth0", kLive, A::IPv4, "192.0.2.10"}},
         R::ReachableViaLocalAreaNetwork},
        {"carrier and wireless",
         {{"lo", kLive | IFF_LOOPBACK, A::IPv4, "127.0.0.1"},
          {"wwan0", kLive, A::IPv4, "10.1.2.3"},
          {"wlan0", kLive, A::IPv4, "192.0.2.11"}},
         R::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        const Interfaces interfaces(c.interfaces);
        EXPECT_EQ(Application::ReachabilityOf(interfaces.list()), c.expected) << c.name;
    }
}

TEST_F(ApplicationTest, ReachabilityCanBeForced) {
    using R = NetworkReachability;
    for (R forced :
         {R::NotReachable, R::ReachableViaCarrierDataNetwork, R::ReachableViaLocalAreaNetwork}) {
        Application::ForceReachability(forced);
        EXPECT_EQ(Application::internetReachability(), forced);
    }
    Application::ForceReachability(std::nullopt);
    ifaddrs* list = nullptr;
    ASSERT_EQ(getifaddrs(&list), 0);
    const R machine = Application::ReachabilityOf(list);
    freeifaddrs(list);
    EXPECT_EQ(Application::internetReachability(), machine);

    Application::ForceReachability(R::NotReachable);
    Application::ForceReachability(std::nullopt);
    EXPECT_EQ(Application::internetReachability(), machine);
}

TEST_F(ApplicationTest, QuitAsksTheRunningWorldToStop) {
    {
        HeadlessBackend backend;
        testing::EmptySceneSource scenes;
        World world(backend, scenes);
        EXPECT_FALSE(Application::isQuitting());
        Application::Quit();
        EXPECT_TRUE(world.quitRequested());
        EXPECT_TRUE(Application::isQuitting());
    }
    NewRun();
    EXPECT_FALSE(Application::isQuitting()) << "a new launch never begins quitting";
    Application::Quit();  // without a World only the flag is set
    EXPECT_TRUE(Application::isQuitting());
}

}  // namespace
}  // namespace engine
