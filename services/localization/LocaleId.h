#pragma once

#include <string>
#include <utility>

namespace services {

// A locale of the string tables, named by its language code ("ko", "en", "ja").
class LocaleId {
public:
    LocaleId() = default;
    explicit LocaleId(std::string code) : code_(std::move(code)) {}

    [[nodiscard]] const std::string& code() const { return code_; }

    friend bool operator==(const LocaleId&, const LocaleId&) = default;

private:
    std::string code_;
};

}  // namespace services
