#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "services/analytics/AppHandle.h"

namespace game {

// Starts the app-analytics SDK once per run (after its dependency check), switches collection on
// and reports one screen view. A failed check is tried again the next time a screen with this
// component opens.
class AppAnalyticsManager : public engine::Component {
public:
    // This run's app handle and whether its start has completed.
    [[nodiscard]] static std::optional<services::AppHandle>& app();
    [[nodiscard]] static bool& isInit();

protected:
    void Start() override;

private:
    static void GetAppInstance();
};

}  // namespace game
