#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/base/Result.h"
#include "engine/platform/JsonFile.h"
#include "engine/reflect/JsonField.h"

namespace engine {

// A data asset type may check itself after its fields are read (sizes that must match and the
// like), reporting through the context so that the error names the file and the field. What it
// only warns about is logged as a warning when the asset loads.
template <class T>
concept SelfChecking = requires(const T& t, BindContext& ctx) {
    { t.Check(ctx) } -> std::same_as<bool>;
};

// Loads an authored data asset from a JSON file: {"type": "StageData", FIELD: VALUE, ...}. The
// error names the file and the field.
template <Reflected T>
Result<std::shared_ptr<T>> LoadDataAsset(const std::filesystem::path& file,
                                         const std::string& typeName) {
    Result<nlohmann::json> read = ReadJsonFile(file);
    if (!read) {
        return std::move(read).failure();
    }
    const nlohmann::json& j = *read;
    BindContext ctx;
    ctx.file = file.string();
    const auto fail = [&ctx]() -> Result<std::shared_ptr<T>> { return Error(ctx.error()); };
    if (!j.is_object()) {
        ctx.Fail("a data asset is a JSON object");
        return fail();
    }
    // Compared as a string: GCC's null-dereference check misfires on json's operator!= at -O2.
    if (auto type = j.find("type");
        type != j.end() &&
        !(type->is_string() && type->get_ref<const std::string&>() == typeName)) {
        ctx.field = "type";
        ctx.Fail("this file holds a " + type->dump() + ", not a " + typeName);
        return fail();
    }
    // Authored assets are complete: every field of the type must be given (null where empty).
    bool missing = false;
    ForEachField<T>([&](const auto& field) {
        if (!missing && !j.contains(field.name)) {
            missing = true;
            ctx.field = std::string(field.name);
            ctx.Fail("missing field");
        }
    });
    if (missing) {
        return fail();
    }
    auto asset = std::make_shared<T>();
    static constexpr std::array<std::string_view, 1> kReserved = {"type"};
    if (!ReadJsonFields(j, *asset, ctx, kReserved)) {
        return fail();
    }
    if constexpr (SelfChecking<T>) {
        if (!asset->Check(ctx)) {
            return fail();
        }
        for (const std::string& warning : ctx.warnings()) {
            Log::Warning(warning);
        }
    }
    return asset;
}

template <Reflected T>
bool RegisterDataAsset(std::string typeName) {
    Resources::RegisterLoader<T>(
        {".json"}, [typeName](const std::filesystem::path& file, const std::string& /*name*/) {
            return LoadDataAsset<T>(file, typeName);
        });
    return true;
}

}  // namespace engine
