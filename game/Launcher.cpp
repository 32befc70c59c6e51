#include "game/Launcher.h"

#include "engine/platform/Application.h"
#include "services/ServiceHub.h"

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

Launcher& Launcher::LayoutsBuiltLater() {
    options_.layoutsBuiltAtStart = false;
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
    // What a launch's run owns starts afresh with the runtime. What the process keeps across
    // launches (the platform facts a harness sets, the listeners on the service reports) goes
    // back to a device with no settings made; the launch's own facts are set on top of it.
    if (fromProcessStart_) {
        engine::Application::ClearSystemLanguage();
        engine::Application::ForceReachability(std::nullopt);
        services::ServiceHub::OnReport.Clear();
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
