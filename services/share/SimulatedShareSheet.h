#pragma once

#include <optional>
#include <vector>

#include "services/ServiceReporter.h"
#include "services/share/IShareSheet.h"

namespace services {

// The share sheet as this project ships it: every request is recorded, and the latest one is
// showing (the desktop draws it as a dialog with the text to copy) until Dismiss.
class SimulatedShareSheet final : public IShareSheet {
public:
    explicit SimulatedShareSheet(ServiceReporter reporter = {});

    void Share(const ShareRequest& request) override;

    // The player closes the sheet. False when none was showing.
    bool Dismiss();

    [[nodiscard]] const std::vector<ShareRequest>& requests() const { return requests_; }
    [[nodiscard]] const std::optional<ShareRequest>& showing() const { return showing_; }

private:
    ServiceReporter reporter_;
    std::vector<ShareRequest> requests_;
    std::optional<ShareRequest> showing_;
};

}  // namespace services
