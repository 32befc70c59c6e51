#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace services {

// A record that cannot be written as XML, or XML that does not read as the record: what is wrong
// (with the record path of the field, "XmlPack.datas[2].clearScript") and, for XML text, the
// 1-based line where it is (0 when unknown).
class XmlError : public std::runtime_error {
public:
    explicit XmlError(const std::string& detail, std::size_t line = 0)
        : std::runtime_error(line == 0 ? detail : detail + " (line " + std::to_string(line) + ")"),
          detail_(detail),
          line_(line) {}

    [[nodiscard]] const std::string& detail() const { return detail_; }
    [[nodiscard]] std::size_t line() const { return line_; }

private:
    std::string detail_;
    std::size_t line_;
};

}  // namespace services
