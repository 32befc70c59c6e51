#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/reflect/BindContext.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Field.h"

namespace engine {

// How one field type is read from layout or asset JSON. A type without a specialisation cannot
// be put in a field table: the table does not compile.
template <class T, class Enable = void>
struct JsonField;

template <class T>
bool ReadJsonField(const nlohmann::json& j, T& out, BindContext& ctx) {
    return JsonField<T>::Read(j, out, ctx);
}

std::string JsonTypeName(const nlohmann::json& j);

template <>
struct JsonField<std::int32_t> {
    static bool Read(const nlohmann::json& j, std::int32_t& out, BindContext& ctx) {
        if (!j.is_number_integer()) {
            return ctx.Fail("expected an integer, found " + JsonTypeName(j));
        }
        const auto v = j.get<long long>();
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            return ctx.Fail("the integer " + std::to_string(v) + " is out of range");
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
};

// A number that a float holds; one beyond a float's range is refused (see ToFiniteFloat).
bool ReadJsonFloat(const nlohmann::json& j, float& out, BindContext& ctx);

template <>
struct JsonField<float> {
    static bool Read(const nlohmann::json& j, float& out, BindContext& ctx) {
        return ReadJsonFloat(j, out, ctx);
    }
};

template <>
struct JsonField<bool> {
    static bool Read(const nlohmann::json& j, bool& out, BindContext& ctx) {
        if (!j.is_boolean()) {
            return ctx.Fail("expected true or false, found " + JsonTypeName(j));
        }
        out = j.get<bool>();
        return true;
    }
};

template <>
struct JsonField<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, BindContext& ctx);
};

// A text that may be absent (null), as distinct from empty.
template <>
struct JsonField<std::optional<std::string>> {
    static bool Read(const nlohmann::json& j, std::optional<std::string>& out, BindContext& ctx);
};

template <>
struct JsonField<Color> {
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with 8-bit channels: each channel is read
    // as value / 255, the same float a texture read gives.
    static bool Read(const nlohmann::json& j, Color& out, BindContext& ctx);
};

template <>
struct JsonField<Vector2> {
    static bool Read(const nlohmann::json& j, Vector2& out, BindContext& ctx);
};
template <>
struct JsonField<Vector3> {
    static bool Read(const nlohmann::json& j, Vector3& out, BindContext& ctx);
};
template <>
struct JsonField<Vector2Int> {
    static bool Read(const nlohmann::json& j, Vector2Int& out, BindContext& ctx);
};

template <NamedEnum E>
struct JsonField<E> {
    static bool Read(const nlohmann::json& j, E& out, BindContext& ctx) {
        if (!j.is_string()) {
            return ctx.Fail("expected the name of a value, found " + JsonTypeName(j));
        }
        const auto value = EnumFromName<E>(j.get<std::string>());
        if (!value) {
            return ctx.Fail('"' + j.get<std::string>() + "\" is not a value of this field");
        }
        out = *value;
        return true;
    }
};

// An asset by resource name (null for none).
template <class A>
struct JsonField<std::shared_ptr<A>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<A>& out, BindContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) {
            return ctx.Fail("expected a resource name, found " + JsonTypeName(j));
        }
        const std::string name = j.get<std::string>();
        Result<std::shared_ptr<A>> asset = Resources::TryLoad<A>(name);
        if (!asset) {
            const std::string& why = asset.error();
            out.reset();
            return ctx.Fail("resource \"" + name +
                            "\": " + (why.empty() ? std::string("does not exist") : why));
        }
        out = std::move(asset).value();
        return true;
    }
};

// A reference to an object by its path (null for none).
template <>
struct JsonField<Ref<GameObject>> {
    static bool Read(const nlohmann::json& j, Ref<GameObject>& out, BindContext& ctx);
};

// A reference to a component, by the path of its object; "path#Type" picks the component of
// that registered type when the object carries several that would fit.
template <class C>
requires std::is_base_of_v<Component, C>
struct JsonField<Ref<C>> {
    static bool Read(const nlohmann::json& j, Ref<C>& out, BindContext& ctx) {
        GameObject* object = nullptr;
        std::string typeName;
        if (!ResolveComponentPath(j, ctx, object, typeName)) {
            return false;
        }
        if (object == nullptr) {
            out = Ref<C>();
            return true;
        }
        C* found = nullptr;
        for (const auto& c : object->components()) {
            auto* candidate = dynamic_cast<C*>(c.get());
            if (candidate != nullptr && (typeName.empty() || RegisteredNameOf(*c) == typeName)) {
                found = candidate;
                break;
            }
        }
        if (found == nullptr) {
            return ctx.Fail("object \"" + object->Path() +
                            "\" has no component of the type this field needs" +
                            (typeName.empty() ? std::string() : " named " + typeName));
        }
        out = found;
        return true;
    }

    static bool ResolveComponentPath(const nlohmann::json& j, BindContext& ctx, GameObject*& object,
                                     std::string& typeName);
    static std::string RegisteredNameOf(const Component& c);
};

template <class T>
struct JsonField<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, BindContext& ctx) {
        if (!j.is_array()) {
            return ctx.Fail("expected a list, found " + JsonTypeName(j));
        }
        out.clear();
        out.resize(j.size());
        const std::string field = ctx.field;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            if (!ReadJsonField(j[i], out[i], ctx)) {
                return false;
            }
        }
        ctx.field = field;
        return true;
    }
};

// Reads the fields of a reflected value from a JSON object: every key must name a field, and
// fields without a key keep their value.
template <Reflected T>
bool ReadJsonFields(const nlohmann::json& j, T& out, BindContext& ctx,
                    std::span<const std::string_view> reservedKeys = {});

template <Reflected T>
requires(!std::is_base_of_v<Component, T>) struct JsonField<T> {
    static bool Read(const nlohmann::json& j, T& out, BindContext& ctx) {
        return ReadJsonFields(j, out, ctx);
    }
};

// Component-path helpers, shared by every Ref<C>.
bool ResolveComponentPathImpl(const nlohmann::json& j, BindContext& ctx, GameObject*& object,
                              std::string& typeName);
std::string RegisteredComponentName(const Component& c);

template <class C>
requires std::is_base_of_v<Component, C>
bool JsonField<Ref<C>>::ResolveComponentPath(const nlohmann::json& j, BindContext& ctx,
                                             GameObject*& object, std::string& typeName) {
    return ResolveComponentPathImpl(j, ctx, object, typeName);
}

template <class C>
requires std::is_base_of_v<Component, C> std::string JsonField<Ref<C>>::RegisteredNameOf(
    const Component& c) {
    return RegisteredComponentName(c);
}

template <Reflected T>
bool ReadJsonFields(const nlohmann::json& j, T& out, BindContext& ctx,
                    std::span<const std::string_view> reservedKeys) {
    if (!j.is_object()) {
        return ctx.Fail("expected an object with fields, found " + JsonTypeName(j));
    }
    const std::string outer = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool reserved = false;
        for (std::string_view r : reservedKeys) {
            reserved = reserved || r == key;
        }
        if (reserved) {
            continue;
        }
        std::string fieldPath = outer;
        if (!fieldPath.empty()) {
            fieldPath += '.';
        }
        fieldPath += key;
        bool known = false;
        bool ok = true;
        ForEachField<T>([&](const auto& field) {
            if (known || field.name != key) {
                return;
            }
            known = true;
            ctx.field = fieldPath;
            ok = ReadJsonField(it.value(), field.Get(out), ctx);
        });
        if (!known) {
            ctx.field = fieldPath;
            return ctx.Fail("no such field");
        }
        if (!ok) {
            return false;
        }
    }
    ctx.field = outer;
    return true;
}

}  // namespace engine
