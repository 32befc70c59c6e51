#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/reflect/JsonField.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

// Component types by name, for the layout loader: "StageManager" -> factory and field table.
class TypeRegistry {
public:
    template <class T>
    static bool AddComponent(std::string name);
    // A component whose layout values need their own binding (fields behind setters).
    template <class T>
    static bool AddComponent(std::string name,
                             bool (*bind)(Component&, const nlohmann::json&, BindContext&));

    [[nodiscard]] static const TypeInfo* FindComponent(std::string_view name);
    // The registered name of a component's type; the empty text for an unregistered one.
    [[nodiscard]] static std::string_view NameOf(const Component& component);

private:
    static bool Add(TypeInfo info);
};

template <class T>
struct IsObjectRef : std::false_type {};
template <class T>
struct IsObjectRef<Ref<T>> : std::true_type {};

// The keys of a component's layout object that are not fields.
inline constexpr std::array<std::string_view, 2> kLayoutComponentKeys = {"type", "enabled"};

template <class T>
bool TypeRegistry::AddComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    info.bind = [](Component& c, const nlohmann::json& j, BindContext& ctx) {
        if constexpr (Reflected<T>) {
            return ReadJsonFields(j, static_cast<T&>(c), ctx, kLayoutComponentKeys);
        } else {
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() != "type" && it.key() != "enabled") {
                    ctx.field = it.key();
                    return ctx.Fail("no such field");
                }
            }
            return true;
        }
    };
    if constexpr (Reflected<T>) {
        info.fieldObject = [](Component& c, std::string_view fieldName, bool& known) {
            GameObject* found = nullptr;
            known = false;
            ForEachField<T>([&](const auto& field) {
                if (known || field.name != fieldName) {
                    return;
                }
                using FieldType = std::remove_cvref_t<decltype(field.Get(static_cast<T&>(c)))>;
                if constexpr (IsObjectRef<FieldType>::value) {
                    known = true;
                    auto* target = field.Get(static_cast<T&>(c)).get();
                    if constexpr (std::is_same_v<FieldType, Ref<GameObject>>) {
                        found = target;
                    } else {
                        found = target != nullptr ? &target->gameObject() : nullptr;
                    }
                }
            });
            return found;
        };
    }
    return Add(std::move(info));
}

template <class T>
bool TypeRegistry::AddComponent(std::string name,
                                bool (*bind)(Component&, const nlohmann::json&, BindContext&)) {
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    info.bind = bind;
    return Add(std::move(info));
}

}  // namespace engine
