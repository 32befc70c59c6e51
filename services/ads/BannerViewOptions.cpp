#include "services/ads/BannerViewOptions.h"

namespace services {

std::string AdSize::Name() const {
    if (*this == Banner()) {
        return "Banner";
    }
    if (*this == MediumRectangle()) {
        return "MediumRectangle";
    }
    if (*this == Leaderboard()) {
        return "Leaderboard";
    }
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace services
