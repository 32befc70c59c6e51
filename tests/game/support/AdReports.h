#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "services/ServiceHub.h"

namespace game::testing {

// Counts the simulated ad layer's reports that start with a prefix, from its creation on.
class AdReports {
public:
    AdReports() {
        token_ = services::ServiceHub::OnReport.Subscribe(
            [this](std::string_view, std::string_view text) { lines_.emplace_back(text); });
    }
    ~AdReports() { services::ServiceHub::OnReport.Unsubscribe(token_); }
    AdReports(const AdReports&) = delete;
    AdReports& operator=(const AdReports&) = delete;

    [[nodiscard]] int Count(std::string_view prefix) const {
        int n = 0;
        for (const std::string& l : lines_) {
            n += l.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    engine::EventToken token_;
};

}  // namespace game::testing
