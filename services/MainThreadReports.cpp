#include "services/MainThreadReports.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace services {

double MainThreadReports::Now() {
    return engine::World::HasCurrent() ? engine::World::Current().time() : 0.0;
}

bool MainThreadReports::PostAfter(double seconds, std::function<void()> report,
                                  std::string_view service) {
    if (!engine::World::HasCurrent()) {
        engine::Log::Error(std::string(service) +
                           ": a result was dropped because no game is running to receive it");
        return false;
    }
    engine::World& world = engine::World::Current();
    // Posted for the current game time, a report is delivered next frame at the earliest: the
    // queue only hands out what was posted before the frame's delivery began.
    world.mainThread().PostAt(world.time() + seconds, std::move(report));
    return true;
}

}  // namespace services
