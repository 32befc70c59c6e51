#pragma once

#include "engine/core/Component.h"

namespace game {

// Starts the game-services core and its analytics, once per run of the app.
class ServiceAnalyticsManager : public engine::Component {
public:
    static bool _flag;

protected:
    void Start() override;

private:
    static void InitializeAnalytics();
    static bool RegisterReset();
    static const bool registered_;
};

}  // namespace game
