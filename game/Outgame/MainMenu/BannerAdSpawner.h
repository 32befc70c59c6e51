#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/Field.h"
#include "services/ads/BannerPlacement.h"

namespace game {

// Shows a banner of the configured position and type when its screen opens, or as soon as
// advertising becomes ready.
class BannerAdSpawner : public engine::Component {
public:
    services::BannerPosition _bannerAdPosition = services::BannerPosition::Bottom;
    services::BannerType _bannerAdType = services::BannerType::MediumRectangle;
    bool showBanner = true;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(BannerAdSpawner, _bannerAdPosition),
                          HM_FIELD(BannerAdSpawner, _bannerAdType)};
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::ScopedSubscription<> initialized_;
};

}  // namespace game
