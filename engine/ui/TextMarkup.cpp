#include "engine/ui/TextMarkup.h"
#include "engine/core/Ascii.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

struct SizeValue {
    float absolute = 0.0f;
    float scale = 1.0f;
};

struct Tag {
    enum class Kind { Bold, Italic, Color, Size };
    Kind kind = Kind::Bold;
    bool closing = false;
    Color color;
    SizeValue size;
};

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

std::optional<Color> ParseColor(std::string_view v) {
    if ((v.size() != 7 && v.size() != 9) || v[0] != '#') {
        return std::nullopt;
    }
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t k = 0; k * 2 + 1 < v.size(); ++k) {
        const int hi = Ascii::HexDigit(v[1 + k * 2]);
        const int lo = Ascii::HexDigit(v[2 + k * 2]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        bytes[k] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<SizeValue> ParseSize(std::string_view v) {
    const bool percent = !v.empty() && v.back() == '%';
    if (percent) {
        v.remove_suffix(1);
    }
    float value = 0.0f;
    const char* end = v.data() + v.size();
    const auto result = std::from_chars(v.data(), end, value);
    if (v.empty() || result.ec != std::errc() || result.ptr != end || !(value > 0.0f)) {
        return std::nullopt;
    }
    SizeValue size;
    if (percent) {
        size.scale = value / 100.0f;
    } else {
        size.absolute = value;
    }
    return size;
}

std::optional<Tag> ReadTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const bool hasValue = eq != std::string_view::npos;
    if (Ascii::EqualsIgnoreCase(name, "b") && !hasValue) {
        tag.kind = Tag::Kind::Bold;
        return tag;
    }
    if (Ascii::EqualsIgnoreCase(name, "i") && !hasValue) {
        tag.kind = Tag::Kind::Italic;
        return tag;
    }
    if (Ascii::EqualsIgnoreCase(name, "color")) {
        tag.kind = Tag::Kind::Color;
        if (tag.closing) {
            return hasValue ? std::nullopt : std::optional<Tag>(tag);
        }
        if (!hasValue) {
            return std::nullopt;
        }
        const std::optional<Color> color = ParseColor(Unquote(body.substr(eq + 1)));
        if (!color) {
            return std::nullopt;
        }
        tag.color = *color;
        return tag;
    }
    if (Ascii::EqualsIgnoreCase(name, "size")) {
        tag.kind = Tag::Kind::Size;
        if (tag.closing) {
            return hasValue ? std::nullopt : std::optional<Tag>(tag);
        }
        if (!hasValue) {
            return std::nullopt;
        }
        const std::optional<SizeValue> size = ParseSize(Unquote(body.substr(eq + 1)));
        if (!size) {
            return std::nullopt;
        }
        tag.size = *size;
        return tag;
    }
    return std::nullopt;
}

class Parser {
public:
    explicit Parser(std::vector<TextRun>& runs) : runs_(runs) {}

    void Run(std::string_view source) {
        std::size_t i = 0;
        while (i < source.size()) {
            const char c = source[i];
            if (c == '\n') {
                Break();
                ++i;
            } else if (c == '\r') {
                ++i;  // a CR LF pair breaks once, on the LF
            } else if (c == '\\' && i + 1 < source.size() && source[i + 1] == 'n') {
                Break();
                i += 2;
            } else if (c == '<' && TryTag(source, i)) {
                // consumed
            } else {
                current_.push_back(c);
                ++i;
            }
        }
        Flush();
    }

private:
    // On a known tag, applies it and moves `i` past it; otherwise leaves the '<' to be text.
    bool TryTag(std::string_view source, std::size_t& i) {
        const std::size_t close = source.find('>', i + 1);
        if (close == std::string_view::npos) {
            return false;
        }
        const std::optional<Tag> tag = ReadTag(source.substr(i + 1, close - i - 1));
        if (!tag) {
            return false;
        }
        Flush();
        Apply(*tag);
        i = close + 1;
        return true;
    }

    void Apply(const Tag& tag) {
        switch (tag.kind) {
            case Tag::Kind::Bold:
                bold_ = tag.closing ? (bold_ > 0 ? bold_ - 1 : 0) : bold_ + 1;
                break;
            case Tag::Kind::Italic:
                italic_ = tag.closing ? (italic_ > 0 ? italic_ - 1 : 0) : italic_ + 1;
                break;
            case Tag::Kind::Color:
                if (!tag.closing) {
                    colors_.push_back(tag.color);
                } else if (!colors_.empty()) {
                    colors_.pop_back();
                }
                break;
            case Tag::Kind::Size:
                if (!tag.closing) {
                    sizes_.push_back(tag.size);
                } else if (!sizes_.empty()) {
                    sizes_.pop_back();
                }
                break;
        }
    }

    TextRun Styled() const {
        TextRun run;
        run.bold = bold_ > 0;
        run.italic = italic_ > 0;
        if (!colors_.empty()) {
            run.color = colors_.back();
        }
        if (!sizes_.empty()) {
            run.size = sizes_.back().absolute;
            run.sizeScale = sizes_.back().scale;
        }
        return run;
    }

    void Flush() {
        if (current_.empty()) {
            return;
        }
        TextRun run = Styled();
        run.text = std::move(current_);
        current_.clear();
        runs_.push_back(std::move(run));
    }

    void Break() {
        Flush();
        TextRun run = Styled();
        run.lineBreak = true;
        runs_.push_back(std::move(run));
    }

    std::vector<TextRun>& runs_;
    std::string current_;
    int bold_ = 0;
    int italic_ = 0;
    std::vector<Color> colors_;
    std::vector<SizeValue> sizes_;
};

}  // namespace

void TextMarkup::Parse(std::string_view source, std::vector<TextRun>& runs) {
    runs.clear();
    Parser(runs).Run(source);
}

std::string TextMarkup::Plain(const std::vector<TextRun>& runs) {
    std::string plain;
    for (const TextRun& run : runs) {
        if (run.lineBreak) {
            plain.push_back('\n');
        } else {
            plain += run.text;
        }
    }
    return plain;
}

}  // namespace engine
