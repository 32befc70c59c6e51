#pragma once

#include <memory>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"
#include "services/ads/IBannerView.h"

namespace game {

// The stage screen's popup with a medium-rectangle banner in the middle of the screen. The
// banner is requested at the tap, kept hidden while it loads, and shown once it has loaded and
// the popup has been armed.
class CentorBannerUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> _layer;
    engine::Ref<engine::Button> _closeButton;
    engine::Event<> OnClose;
    // Raised when the armed popup's banner failed to load: the popup will not show, and it
    // closes without asking for the bottom banner itself (the stage flow decides on that).
    engine::Event<> OnLoadFailed;
    bool isLoaded = false;
    float timer = 0.0f;
    float _delay = 0.0f;
    std::shared_ptr<services::IBannerView> _banner;
    bool isLoadedBanner = false;

    // Requests a new banner, hidden; does not arm the popup.
    void OpenUI();
    // Arms the popup to show once `timer` passes `delay`, and requests a new banner.
    void OpenUI(float delay);
    // Arms the popup.
    void ShowBanner();
    void CloseUI();

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(CentorBannerUI, _layer), HM_FIELD(CentorBannerUI, _closeButton)};
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void RequestBanner();
    void OnLoadedBanner();
    void OnClickCloseButton();

    engine::EventToken loadedToken_;
    engine::EventToken failedToken_;
    // The latest banner failed to load: an armed popup then gives up without showing and raises
    // OnLoadFailed, so that nothing waits for a popup that cannot appear.
    bool loadFailed_ = false;
};

}  // namespace game
