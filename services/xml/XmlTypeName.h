#pragma once

#include <concepts>
#include <string_view>

namespace services {

// The XML element name of a record type: the root element when the record is converted, and the
// element of each item when it is held in an array. Give one to every such record with
// HM_XML_RECORD(Type); the name is the type's own name without its namespace.
template <class T>
struct XmlTypeName;

template <class T>
concept XmlNamed = requires {
    { XmlTypeName<T>::value } -> std::convertible_to<std::string_view>;
};

// "game::XmlPack" -> "XmlPack".
constexpr std::string_view UnqualifiedTypeName(std::string_view qualified) {
    const auto colon = qualified.rfind(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

}  // namespace services

// HM_XML_RECORD(game::XmlPack) at namespace scope (outside any namespace).
#define HM_XML_RECORD(Type)                                                               \
    template <>                                                                           \
    struct services::XmlTypeName<Type> {                                                  \
        static constexpr std::string_view value = ::services::UnqualifiedTypeName(#Type); \
    }
