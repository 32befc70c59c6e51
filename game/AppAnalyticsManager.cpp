#include "game/AppAnalyticsManager.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/base/RunState.h"
#include "services/ServiceHub.h"

namespace game {

namespace {
struct AppAnalyticsState {
    std::optional<services::AppHandle> app;
    bool isInit = false;
};
}  // namespace

std::optional<services::AppHandle>& AppAnalyticsManager::app() {
    return engine::RunState::Get<AppAnalyticsState>().app;
}

bool& AppAnalyticsManager::isInit() {
    return engine::RunState::Get<AppAnalyticsState>().isInit;
}

void AppAnalyticsManager::Start() {
    if (isInit()) {
        return;
    }
    GetAppInstance();
}

void AppAnalyticsManager::GetAppInstance() {
    services::IAppAnalytics& analytics = services::ServiceHub::AppAnalytics();
    const services::DependencyCheck check = analytics.CheckDependencies();
    // The continuation runs on the main thread when the check completes, whether or not the
    // screen that asked is still open.
    check.operation().Then([check] {
        try {
            if (check.status() != services::DependencyStatus::Available) {
                engine::Log::Error("AppAnalyticsManager Error");
                return;
            }
            services::IAppAnalytics& sdk = services::ServiceHub::AppAnalytics();
            app() = sdk.DefaultApp();
            sdk.SetAnalyticsCollectionEnabled(true);
            sdk.LogEvent("screen_view", "screen_name", "InitialScene");
            isInit() = true;
        } catch (const std::exception&) {
            // A failing SDK ends the attempt quietly; the game plays on without analytics.
        }
    });
}

}  // namespace game
