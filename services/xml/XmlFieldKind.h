#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Field.h"
#include "services/xml/XmlTypeName.h"

namespace services {

// The kinds of field that the XML serializer and the side-file walkers tell apart. A field that
// does not carry the xmlIgnore mark must be one of them; any other field type stops the build
// (XmlCheckFieldType), so nothing is silently left out of an export.

// Text: element content. An absent optional text has no element; an empty one an empty element.
template <class T>
concept XmlText = std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>;

// Numbers, bools and named enumerations, in their XML Schema text forms.
template <class T>
concept XmlScalar = std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, bool> || engine::NamedEnum<T>;

template <class T>
concept XmlLeaf = XmlText<T> || XmlScalar<T>;

template <class T>
struct XmlArrayTraits : std::false_type {};
template <class U, class A>
struct XmlArrayTraits<std::vector<U, A>> : std::true_type {
    using Item = U;
};

template <class T>
concept XmlArray = XmlArrayTraits<T>::value;

// A record walked field by field.
template <class T>
concept XmlNested = engine::Reflected<T> && !XmlLeaf<T> && !XmlArray<T>;

template <class T>
inline constexpr bool kXmlUnhandled = false;

// Rejects, at compile time, a field type that the walkers do not handle.
template <class T>
constexpr void XmlCheckFieldType() {
    if constexpr (XmlLeaf<T> || XmlNested<T>) {
        return;
    } else if constexpr (XmlArray<T>) {
        using Item = typename XmlArrayTraits<T>::Item;
        static_assert(XmlNested<Item>,
                      "not handled by the XML walkers: an array field must hold records with a "
                      "field table (arrays of texts, numbers or references are not walked)");
        static_assert(!XmlNested<Item> || XmlNamed<Item>,
                      "the item record of an array field needs an XML name: add "
                      "HM_XML_RECORD(Type) for it");
    } else {
        static_assert(kXmlUnhandled<T>,
                      "not handled by the XML walkers: a field is std::string, "
                      "std::optional<std::string>, std::int32_t, float, bool, a named enum, a "
                      "std::vector of records or a record with a field table, or it carries the "
                      "xmlIgnore mark");
    }
}

// Field I of T's field table as a constant expression, so that its marks can steer `if
// constexpr`.
template <engine::Reflected T, std::size_t I>
inline constexpr auto kXmlFieldAt = std::get<I>(engine::FieldsOf<T>());

// Calls f(std::integral_constant<std::size_t, I>{}) for every field I of T, in declaration
// order.
template <engine::Reflected T, class F>
constexpr void ForEachXmlField(F&& f) {
    constexpr std::size_t count = std::tuple_size_v<decltype(engine::FieldsOf<T>())>;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(std::integral_constant<std::size_t, I>{}), ...);
    }
    (std::make_index_sequence<count>{});
}

}  // namespace services
