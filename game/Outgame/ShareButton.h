#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "services/share/ShareRequest.h"

namespace game {

// Opens the phone's share sheet with the app's store link. The request is built at the first
// press of any share button and reused for every later one, on any screen, until the app ends.
class ShareButton : public engine::Component {
public:
    // The app's store link, from the settings loaded at start-up; nullopt (logged) when none
    // was loaded.
    [[nodiscard]] static std::optional<std::string> URL();

protected:
    void Awake() override;

private:
    void OnClick();
    // False when the request could not be built (no store link).
    static bool ShareDataInit();
    // The request, built once a run.
    [[nodiscard]] static std::optional<services::ShareRequest>& _sharedata();
};

}  // namespace game
