// Checks web/compat's floating-point std::from_chars and std::to_chars, built with emscripten
// and run in node by compat.test.mjs, against the results of the desktop's C++ library (GCC 12's
// libstdc++) for the same cases.
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {

int failures = 0;
int checks = 0;

void Expect(bool ok, const std::string& what) {
    ++checks;
    if (!ok) {
        ++failures;
        std::printf("FAIL %s\n", what.c_str());
    }
}

std::string Shortest(float value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return result.ec == std::errc() ? std::string(text, result.ptr) : "error";
}

}  // namespace

int main() {
    struct Write {
        float value;
        const char* text;
    };
    const Write writes[] = {
        {1.12f, "1.12"},
        {0.5f, "0.5"},
        {100.0f, "100"},
        {1e10f, "1e+10"},
        {1e-7f, "1e-07"},
        {-0.0f, "-0"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.17549435e-38f, "1.1754944e-38"},
        {0.1f, "0.1"},
        {16777216.0f, "16777216"},
        {0.0025f, "0.0025"},
        {-42.75f, "-42.75"},
        {123456789.0f, "123456792"},
    };
    for (const Write& w : writes) {
        const std::string got = Shortest(w.value);
        Expect(got == w.text, "to_chars gives \"" + got + "\", not \"" + w.text + "\"");
    }
    char tiny[3];
    Expect(std::to_chars(tiny, tiny + sizeof tiny, 1.125f).ec == std::errc::value_too_large,
           "to_chars into too small a buffer");

    struct Read {
        const char* text;
        bool ok;
        std::size_t used;
        float value;
    };
    // As libstdc++ reads them: no blank or '+' first, no hexadecimal form, a dangling exponent
    // left unread, out of range reported, the value untouched when nothing is read.
    const Read reads[] = {
        {"1.12", true, 4, 1.12f},    {"+1", false, 0, -1.0f}, {" 1", false, 0, -1.0f},
        {"0x10", true, 1, 0.0f},     {"1e", true, 1, 1.0f},   {"1e+", true, 1, 1.0f},
        {"-.5", true, 3, -0.5f},     {".", false, 0, -1.0f},  {"12abc", true, 2, 12.0f},
        {"2.5e3", true, 5, 2500.0f},
    };
    for (const Read& r : reads) {
        float value = -1.0f;
        const auto result = std::from_chars(r.text, r.text + std::strlen(r.text), value);
        const bool ok = result.ec == std::errc();
        Expect(ok == r.ok && static_cast<std::size_t>(result.ptr - r.text) == r.used &&
                   std::bit_cast<std::uint32_t>(value) == std::bit_cast<std::uint32_t>(r.value),
               std::string("from_chars of \"") + r.text + "\"");
    }
    float big = -1.0f;
    const char* huge = "1e40";
    const auto range = std::from_chars(huge, huge + 4, big);
    Expect(range.ec == std::errc::result_out_of_range && range.ptr == huge + 4 && big == -1.0f,
           "from_chars of 1e40 is out of range and leaves the value");

    std::printf("%d passed, %d failed\n", checks - failures, failures);
    return failures == 0 ? 0 : 1;
}
