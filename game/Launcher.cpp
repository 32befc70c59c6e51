#include "game/Launcher.h"

#include "engine/core/StartupHooks.h"

namespace game {

Launcher::Launcher(std::filesystem::path contentDir) {
    options_.contentDir = std::move(contentDir);
}

Launcher& Launcher::DataFolder(std::optional<std::filesystem::path> dataDir) {
    options_.dataDir = std::move(dataDir);
    return *this;
}

Launcher& Launcher::Seed(std::optional<std::uint32_t> seed) {
    options_.seed = seed;
    return *this;
}

Launcher& Launcher::Decodes(engine::DecodePolicy policy) {
    options_.decodes = policy;
    return *this;
}

Launcher& Launcher::Overlay(std::function<void()> update) {
    options_.beforeFrame = std::move(update);
    return *this;
}

Launcher& Launcher::Language(std::optional<std::string> code) {
    language_ = std::move(code);
    return *this;
}

Launcher& Launcher::Network(engine::NetworkReachability reachability) {
    network_ = reachability;
    return *this;
}

Launcher& Launcher::FromProcessStart() {
    fromProcessStart_ = true;
    return *this;
}

Launcher& Launcher::Observer(std::function<void()> attach) {
    observer_ = std::move(attach);
    return *this;
}

std::unique_ptr<GameApp> Launcher::Build(engine::Backend& backend) const {
    // The platform facts go back first: the language and the network are set on top of them.
    if (fromProcessStart_) {
        engine::StaticState::ResetAll();
        engine::Application::ResetForTests();
    }
    if (language_) {
        engine::Application::SetSystemLanguage(*language_);
    }
    if (network_) {
        engine::Application::ForceReachability(*network_);
    }
    // Before the runtime: opening the prefs store can already log a problem with it.
    if (observer_) {
        observer_();
    }
    return std::make_unique<GameApp>(backend, options_);
}

}  // namespace game
