#include "engine/reflect/JsonField.h"
#include "engine/core/Ascii.h"
#include "engine/core/FiniteFloat.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

std::string JsonTypeName(const nlohmann::json& j) {
    if (j.is_null()) {
        return "null";
    }
    if (j.is_boolean()) {
        return "a boolean";
    }
    if (j.is_number()) {
        return "a number";
    }
    if (j.is_string()) {
        return "a string";
    }
    if (j.is_array()) {
        return "a list";
    }
    return "an object";
}

bool JsonField<std::string>::Read(const nlohmann::json& j, std::string& out, BindContext& ctx) {
    if (!j.is_string()) {
        return ctx.Fail("expected a string, found " + JsonTypeName(j));
    }
    out = j.get<std::string>();
    return true;
}

bool JsonField<std::optional<std::string>>::Read(const nlohmann::json& j,
                                                 std::optional<std::string>& out,
                                                 BindContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) {
        return ctx.Fail("expected a string or null, found " + JsonTypeName(j));
    }
    out = j.get<std::string>();
    return true;
}

bool ReadJsonFloat(const nlohmann::json& j, float& out, BindContext& ctx) {
    if (!j.is_number()) {
        return ctx.Fail("expected a number, found " + JsonTypeName(j));
    }
    const std::optional<float> value = ToFiniteFloat(j.get<double>());
    if (!value) {
        return ctx.Fail("the number " + j.dump() +
                        " is outside the range of a float (at most about 3.4e38 either way)");
    }
    out = *value;
    return true;
}

namespace {

bool ReadByte(const nlohmann::json& j, std::uint8_t& out, BindContext& ctx) {
    if (!j.is_number_integer()) {
        return ctx.Fail("colour channels are integers 0..255, found " + JsonTypeName(j));
    }
    const auto v = j.get<long long>();
    if (v < 0 || v > 255) {
        return ctx.Fail("colour channel " + std::to_string(v) + " is outside 0..255");
    }
    out = static_cast<std::uint8_t>(v);
    return true;
}

template <std::size_t N>
bool ReadFloats(const nlohmann::json& j, float (&out)[N], std::size_t minCount, BindContext& ctx) {
    if (!j.is_array() || j.size() < minCount || j.size() > N) {
        return ctx.Fail("expected a list of " + std::to_string(minCount) +
                        (minCount == N ? std::string() : " to " + std::to_string(N)) +
                        " numbers, found " + JsonTypeName(j));
    }
    const std::string field = ctx.field;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            return ctx.Fail("expected numbers in the list, found " + JsonTypeName(j[i]));
        }
        ctx.field = field + "[" + std::to_string(i) + "]";
        if (!ReadJsonFloat(j[i], out[i], ctx)) {
            return false;
        }
    }
    ctx.field = field;
    return true;
}

}  // namespace

bool JsonField<Color>::Read(const nlohmann::json& j, Color& out, BindContext& ctx) {
    std::uint8_t c[4] = {0, 0, 0, 255};
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
            return ctx.Fail("a colour text is \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
        }
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            const int hi = Ascii::HexDigit(s[1 + i * 2]);
            const int lo = Ascii::HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) {
                return ctx.Fail("\"" + s + "\" is not a hexadecimal colour");
            }
            c[i] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!ReadByte(j[i], c[i], ctx)) {
                return false;
            }
        }
    } else {
        return ctx.Fail("expected a colour (\"#RRGGBBAA\" or [r, g, b, a] of 0..255), found " +
                        JsonTypeName(j));
    }
    out = Color::FromBytes(c[0], c[1], c[2], c[3]);
    return true;
}

bool JsonField<Vector2>::Read(const nlohmann::json& j, Vector2& out, BindContext& ctx) {
    float v[2] = {0.0f, 0.0f};
    if (!ReadFloats(j, v, 2, ctx)) {
        return false;
    }
    out = {v[0], v[1]};
    return true;
}

bool JsonField<Vector3>::Read(const nlohmann::json& j, Vector3& out, BindContext& ctx) {
    float v[3] = {0.0f, 0.0f, 0.0f};
    if (!ReadFloats(j, v, 2, ctx)) {
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

bool JsonField<Vector2Int>::Read(const nlohmann::json& j, Vector2Int& out, BindContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) {
        return ctx.Fail("expected a list of two integers, found " + JsonTypeName(j));
    }
    out = {j[0].get<std::int32_t>(), j[1].get<std::int32_t>()};
    return true;
}

bool JsonField<Ref<GameObject>>::Read(const nlohmann::json& j, Ref<GameObject>& out,
                                      BindContext& ctx) {
    if (j.is_null()) {
        out = Ref<GameObject>();
        return true;
    }
    if (!j.is_string()) {
        return ctx.Fail("expected an object path, found " + JsonTypeName(j));
    }
    if (!ctx.findObject) {
        return ctx.Fail("object references are not allowed here");
    }
    const std::string path = j.get<std::string>();
    GameObject* object = ctx.findObject(path);
    if (object == nullptr) {
        return ctx.Fail("no object at path \"" + path + "\"");
    }
    out = object;
    return true;
}

bool ResolveComponentPathImpl(const nlohmann::json& j, BindContext& ctx, GameObject*& object,
                              std::string& typeName) {
    object = nullptr;
    typeName.clear();
    if (j.is_null()) {
        return true;
    }
    if (!j.is_string()) {
        return ctx.Fail("expected an object path, found " + JsonTypeName(j));
    }
    if (!ctx.findObject) {
        return ctx.Fail("component references are not allowed here");
    }
    std::string path = j.get<std::string>();
    if (const auto hash = path.find('#'); hash != std::string::npos) {
        typeName = path.substr(hash + 1);
        path.resize(hash);
    }
    object = ctx.findObject(path);
    if (object == nullptr) {
        return ctx.Fail("no object at path \"" + path + "\"");
    }
    return true;
}

std::string RegisteredComponentName(const Component& c) {
    return std::string(TypeRegistry::NameOf(c));
}

}  // namespace engine
