#include "app/Transcript.h"

#include <cmath>
#include <cstdio>

namespace app {

std::string Transcript::FormatTime(double seconds) {
    // Rounded to the millisecond; a tiny negative value must not print as "-0.000".
    if (!std::isfinite(seconds) || seconds < 0.0005) {
        seconds = 0.0;
    }
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
    return buffer;
}

std::string Transcript::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            default: {
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x20 || byte == 0x7F) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(byte));
                    out += hex;
                } else {
                    out += c;
                }
            }
        }
    }
    return out;
}

std::string Transcript::FormatLine(double seconds, std::string_view kind, std::string_view rest) {
    std::string line = FormatTime(seconds);
    line += ' ';
    line += kind;
    if (!rest.empty()) {
        line += ' ';
        line += Escape(rest);
    }
    return line;
}

void Transcript::Write(std::string_view kind, std::string_view rest) {
    out_ << FormatLine(clock_ ? clock_() : 0.0, kind, rest) << '\n';
}

void Transcript::WriteText(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) {
        Write(text);
    } else {
        Write(text.substr(0, space), text.substr(space + 1));
    }
}

void Transcript::WritePlain(std::string_view text) {
    out_ << Escape(text) << '\n';
}

}  // namespace app
