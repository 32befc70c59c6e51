#include "services/share/SimulatedShareSheet.h"

namespace services {

SimulatedShareSheet::SimulatedShareSheet(ServiceReporter reporter)
    : reporter_(std::move(reporter)) {}

void SimulatedShareSheet::Share(const ShareRequest& request) {
    requests_.push_back(request);
    showing_ = request;
    if (reporter_) {
        reporter_("share", "share subject=" + request.subject + " title=" + request.title +
                               " text=" + request.text);
    }
}

bool SimulatedShareSheet::Dismiss() {
    if (!showing_) {
        return false;
    }
    showing_.reset();
    if (reporter_) {
        reporter_("share", "share dismissed");
    }
    return true;
}

}  // namespace services
