#pragma once

#include "services/share/ShareRequest.h"

namespace services {

// The phone's share sheet. The caller receives no result.
class IShareSheet {
public:
    virtual ~IShareSheet() = default;

    virtual void Share(const ShareRequest& request) = 0;
};

}  // namespace services
