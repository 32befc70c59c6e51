#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

// The names of an enumeration's values 0, 1, 2, ... in order; specialise for every enumeration
// that a field table holds (layout data and XML write enumerations by name).
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::names;
};

template <NamedEnum E>
[[nodiscard]] std::optional<E> EnumFromName(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

// The name of a value; the empty text for a value without a name.
template <NamedEnum E>
[[nodiscard]] std::string_view EnumToName(E value) {
    const auto& names = EnumNames<E>::names;
    const auto index = static_cast<long long>(value);
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) {
        return {};
    }
    return names[static_cast<std::size_t>(index)];
}

}  // namespace engine

// HM_ENUM_NAMES(ClickEventType, "Clear", "Script") at namespace scope (outside any namespace).
#define HM_ENUM_NAMES(Enum, ...)                                                      \
    template <>                                                                       \
    struct engine::EnumNames<Enum> {                                                  \
        static constexpr auto names = std::to_array<std::string_view>({__VA_ARGS__}); \
    }
