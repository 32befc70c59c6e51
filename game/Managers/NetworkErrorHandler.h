#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/Application.h"

namespace game {

// Watches the internet reachability every frame for the whole run and raises
// OnDisconnectInternet when the connection goes from reachable to not reachable. Lives on its
// own object "NetworkErrorChecker", which survives screen changes.
class NetworkErrorHandler : public engine::Component {
public:
    [[nodiscard]] static NetworkErrorHandler& Instance();
    [[nodiscard]] static bool Exists();

    engine::Event<> OnDisconnectInternet;

protected:
    void Update() override;

private:
    static void GenerateInstance();
    static bool RegisterHooks();

    static const bool registered_;

    engine::NetworkReachability _lastState =
        engine::NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace game
