#include "engine/base/RunState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// What the states below did, in order.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

struct Counter {
    int value = 0;
};

// Uses a Counter while it is built: the counter is made first, so it must end after this.
struct UsesCounter {
    UsesCounter() { RunState::Get<Counter>().value += 100; }
    ~UsesCounter() {
        Events().push_back("UsesCounter ends, counter " +
                           std::to_string(RunState::Get<Counter>().value));
    }
};

struct Named {
    std::string name;
    ~Named() { Events().push_back("Named ends"); }
};

// Reaches a state of its run from its destructor that has already gone (as closing a store logs
// after the log file could have ended): the state is made again and ends in turn.
struct Late {
    ~Late() {
        Events().push_back("Late ends");
        RunState::Get<Named>().name = "made again";
    }
};

class RunStateTest : public ::testing::Test {
protected:
    void SetUp() override { Events().clear(); }
};

TEST_F(RunStateTest, StatesEndWithTheirRunTheLastMadeFirst) {
    {
        const RunState run;
        RunState::Get<Named>().name = "first";
        static_cast<void>(RunState::Get<UsesCounter>());
        EXPECT_EQ(RunState::Get<Counter>().value, 100);
        EXPECT_EQ(run.size(), 3u);
        EXPECT_TRUE(Events().empty());
    }
    // UsesCounter was made last (it finished after the Counter it made); it ends first and still
    // finds its Counter.
    EXPECT_EQ(Events(), (std::vector<std::string>{"UsesCounter ends, counter 100", "Named ends"}));
}

TEST_F(RunStateTest, AStateADestructorMakesAgainEndsWithTheRunToo) {
    {
        const RunState run;
        static_cast<void>(RunState::Get<Named>());
        static_cast<void>(RunState::Get<Late>());
    }
    EXPECT_EQ(Events(), (std::vector<std::string>{"Late ends", "Named ends"}));
    Events().clear();
    {
        const RunState run;
        static_cast<void>(RunState::Get<Late>());
        static_cast<void>(RunState::Get<Named>());
    }
    // Named ended first; Late's destructor made it again, and that one ends too.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Named ends", "Late ends", "Named ends"}));
}

TEST_F(RunStateTest, ARunInFrontHidesTheOneBehindUntilItEnds) {
    const RunState outer;
    RunState::Get<Counter>().value = 7;
    {
        const RunState inner;
        EXPECT_EQ(&RunState::Current(), &inner);
        EXPECT_EQ(RunState::Get<Counter>().value, 0) << "a new run starts with nothing";
        RunState::Get<Counter>().value = 9;
    }
    EXPECT_EQ(&RunState::Current(), &outer);
    EXPECT_EQ(RunState::Get<Counter>().value, 7);
    {
        const RunState again;
        EXPECT_EQ(RunState::Get<Counter>().value, 0) << "nothing of the last run is left";
    }
}

TEST_F(RunStateTest, ARunEndedBeforeALaterOneLeavesTheLaterOneInFront) {
    RunState& process = RunState::Current();
    RunState::Get<Counter>().value = 1;
    std::optional<RunState> first(std::in_place);
    RunState::Get<Counter>().value = 2;
    std::optional<RunState> second(std::in_place);
    RunState::Get<Counter>().value = 3;

    first.reset();
    EXPECT_EQ(&RunState::Current(), &*second);
    EXPECT_EQ(RunState::Get<Counter>().value, 3);
    second.reset();
    // The first run is gone: what stands behind the second now is what stood behind the first.
    EXPECT_EQ(&RunState::Current(), &process);
    EXPECT_EQ(RunState::Get<Counter>().value, 1);
}

struct Slow {
    static inline std::atomic<int> made{0};
    Slow() {
        ++made;
        std::this_thread::yield();
    }
};

TEST_F(RunStateTest, ThreadsAskingAtOnceShareOneState) {
    const RunState run;
    constexpr int kThreads = 8;
    std::vector<Slow*> seen(kThreads, nullptr);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            seen[static_cast<std::size_t>(i)] = &RunState::Get<Slow>();
        });
    }
    go.store(true);
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (Slow* state : seen) {
        EXPECT_EQ(state, seen.front());
    }
    EXPECT_EQ(run.size(), 1u) << "a state built twice at once is kept once";
    EXPECT_GE(Slow::made.load(), 1);
}

}  // namespace
}  // namespace engine
