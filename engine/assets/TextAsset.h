#pragma once

#include <string>

namespace engine {

// The contents of a text file (.txt, .xml, .json) under Resources, as UTF-8.
class TextAsset {
public:
    TextAsset(std::string name, std::string text)
        : name_(std::move(name)), text_(std::move(text)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::string& text() const { return text_; }

private:
    std::string name_;
    std::string text_;
};

}  // namespace engine
