#pragma once

#include "engine/core/Component.h"

namespace game {

// Starts the game-services core and its analytics, once per run of the app.
class ServiceAnalyticsManager : public engine::Component {
public:
    // Whether this run has made its attempt.
    [[nodiscard]] static bool& _flag();

protected:
    void Start() override;

private:
    static void InitializeAnalytics();
};

}  // namespace game
