#include "game/Managers/ServiceAnalyticsManager.h"

#include "engine/base/Log.h"
#include "engine/core/StartupHooks.h"
#include "engine/reflect/TypeRegistry.h"
#include "services/ServiceHub.h"

namespace game {

bool ServiceAnalyticsManager::_flag = false;
const bool ServiceAnalyticsManager::registered_ = ServiceAnalyticsManager::RegisterReset();

bool ServiceAnalyticsManager::RegisterReset() {
    engine::StaticState::OnReset([] { _flag = false; });
    return true;
}

void ServiceAnalyticsManager::Start() {
    if (_flag) {
        return;
    }
    _flag = true;  // one attempt per run, whatever its outcome
    InitializeAnalytics();
}

void ServiceAnalyticsManager::InitializeAnalytics() {
    const engine::AsyncOperation start = services::ServiceHub::GameServicesCore().InitializeAsync();
    start.Then([start] {
        if (start.failed()) {
            engine::Log::Error("Game services analytics initialization failed: " + start.error());
            return;
        }
        services::ServiceHub::GameServicesCore().Analytics().StartDataCollection();
        engine::Log::Info("Game services analytics initialized");
    });
}

}  // namespace game
