#pragma once

#include <string>
#include <vector>

namespace services {

// The ad-network SDK, which the game only starts.
class IAdNetworkSdk {
public:
    virtual ~IAdNetworkSdk() = default;

    virtual void Start(const std::string& appKey, const std::string& userId,
                       const std::vector<std::string>& adFormats) = 0;
};

}  // namespace services
