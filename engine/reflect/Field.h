#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine {

// Marks that change how a field is exported: `xmlIgnore` keeps it out of XML (it travels as a
// side file instead), `elementName` names its element where it differs from the field's name.
struct FieldMarks {
    bool xmlIgnore = false;
    std::string_view elementName{};
};

namespace detail {
template <class M>
struct MemberPointer;
template <class C, class T>
struct MemberPointer<T C::*> {
    using Owner = C;
    using Type = T;
};
}  // namespace detail

// One field of a type's field table: its name, its marks and the member it reads and writes.
// Types list their fields in declaration order in a `static constexpr auto Fields()` returning a
// std::tuple of these; the layout binder, the JSON asset loader and the XML serializer all walk
// that one table.
template <auto Member>
struct Field {
    using Owner = typename detail::MemberPointer<decltype(Member)>::Owner;
    using Type = typename detail::MemberPointer<decltype(Member)>::Type;

    std::string_view name;
    FieldMarks marks{};

    static Type& Get(Owner& owner) { return owner.*Member; }
    static const Type& Get(const Owner& owner) { return owner.*Member; }
};

// The field table of a type that cannot declare one itself (engine types with public fields):
// specialise with a `static constexpr auto Fields()`.
template <class T>
struct FieldTable;

// A type with a field table, its own or an external one.
template <class T>
concept Reflected = requires {
    T::Fields();
}
|| requires {
    FieldTable<T>::Fields();
};

template <Reflected T>
constexpr auto FieldsOf() {
    if constexpr (requires { T::Fields(); }) {
        return T::Fields();
    } else {
        return FieldTable<T>::Fields();
    }
}

// Calls `f(field)` for every field of T, in declaration order.
template <Reflected T, class F>
constexpr void ForEachField(F&& f) {
    std::apply([&](const auto&... field) { (f(field), ...); }, FieldsOf<T>());
}

}  // namespace engine

// A field entry named after its member: HM_FIELD(StageManager, _pictureUI).
#define HM_FIELD(Owner, member) (::engine::Field<&Owner::member>{#member})
#define HM_FIELD_MARKED(Owner, member, ...) \
    (::engine::Field<&Owner::member>{#member, ::engine::FieldMarks{__VA_ARGS__}})
