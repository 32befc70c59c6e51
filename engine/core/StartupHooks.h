#pragma once

#include <functional>

namespace engine {

// Code that runs at fixed points of a launch, registered from static initialisers.
enum class StartupStage {
    // Before any screen is loaded.
    SubsystemRegistration,
    // After the first screen's objects are built, before any of its components is created.
    AfterFirstSceneBuilt,
};

class StartupHooks {
public:
    static void Register(StartupStage stage, std::function<void()> hook);
    static void Run(StartupStage stage);
};

}  // namespace engine
