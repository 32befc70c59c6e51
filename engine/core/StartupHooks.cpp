#include "engine/core/StartupHooks.h"

#include <vector>

namespace engine {
namespace {

struct Hooks {
    std::vector<std::function<void()>> subsystem;
    std::vector<std::function<void()>> afterFirstScene;
};

Hooks& All() {
    static Hooks hooks;
    return hooks;
}

}  // namespace

void StartupHooks::Register(StartupStage stage, std::function<void()> hook) {
    auto& list =
        stage == StartupStage::SubsystemRegistration ? All().subsystem : All().afterFirstScene;
    list.push_back(std::move(hook));
}

void StartupHooks::Run(StartupStage stage) {
    const auto& list =
        stage == StartupStage::SubsystemRegistration ? All().subsystem : All().afterFirstScene;
    for (const auto& hook : list) {
        hook();
    }
}

}  // namespace engine
