#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

// Notices the first launch after installation and the first launch after an app update, by the
// version stored at the previous launch; the update from "1.11" repairs the last played stage.
// Created by a start-up hook on the first screen, before that screen's components.
class AppUpdateEventHandler : public engine::Component {
public:
    [[nodiscard]] static AppUpdateEventHandler& Instance();

    engine::Event<> OnFirstPlay;
    engine::Event<const std::string&> OnUpdate;

    [[nodiscard]] bool UpdatedInThisPlay() const { return UpdatedInThisPlay_; }
    [[nodiscard]] bool IsFirstPlay() const { return IsFirstPlay_; }

protected:
    void Awake() override;
    void Start() override;

private:
    static void GenerateInstance();
    static bool RegisterHooks();
    void OnFirstPlayHandler();
    void OnUpdateHandler(const std::string& lastVersion);

    static const bool registered_;

    bool UpdatedInThisPlay_ = false;
    bool IsFirstPlay_ = false;
    std::string _lastPlayedAppVersion;
};

}  // namespace game
