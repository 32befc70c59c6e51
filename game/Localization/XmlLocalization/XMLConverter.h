#pragma once

#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/base/Result.h"
#include "engine/reflect/Field.h"
#include "game/Localization/XmlLocalization/XmlRecordNames.h"
#include "services/xml/XmlFieldKind.h"
#include "services/xml/XmlSerializer.h"

namespace game {

// Authoring-time conversion of records to XML files for translators and back, plus the side
// files of the fields that XML leaves out (pictures, sounds, long texts). Holds no state but two
// folder settings.
//
// Authored paths ("LocalizationTempFiles\") may use '\' or '/' between folders; both are read
// as this platform's directory separator when a file path is built from them, and as '/' in
// resource names.
class XMLConverter {
public:
    // The folder that holds "Resources": exports go to <app data>/Resources/... Default (and
    // after setting an empty path): the parent of the resource loader's root, that is the
    // content folder, or "content" while no root is set.
    static void SetAppDataFolder(std::filesystem::path folder);
    [[nodiscard]] static std::filesystem::path AppDataFolder();
    // Pictures are saved below <working folder>/Assets/Resources. Default: the current folder
    // (an empty path, so that the saved paths stay relative).
    static void SetWorkingFolder(std::filesystem::path folder);
    [[nodiscard]] static std::filesystem::path WorkingFolder();

    // The XML of `data`. Fields named in `excludeFields` (absent or empty: none) produce no
    // element, so that reading the XML back gives them their default value. Logs the failure and
    // gives the empty text when the record cannot be written.
    template <engine::Reflected T>
    [[nodiscard]] static std::string ConvertStructToXml(
        const T& data, const std::optional<std::vector<std::string>>& excludeFields = std::nullopt);
    // The record in `xmlData`; missing elements leave their fields at the default value. Logs
    // the failure and gives the default record when the text does not read as a T.
    template <engine::Reflected T>
    [[nodiscard]] static T ConvertXmlToStruct(std::string_view xmlData);

    // Writes the XML of `content` to <app data>/Resources/<filePath>/<fileName>.xml. When the
    // conversion fails nothing is written: an existing export is kept rather than emptied.
    template <engine::Reflected T>
    static void SaveStruct(const T& content, std::string_view filePath, std::string_view fileName);
    // Reads the resource <path>/<fileName> back; the default record when it is missing or bad.
    template <engine::Reflected T>
    [[nodiscard]] static T LoadStruct(std::string_view path, std::string_view fileName);

    // <app data>/Resources/<filePath>/<fileName>.xml, the file SaveFile writes.
    [[nodiscard]] static std::filesystem::path ExportFile(std::string_view filePath,
                                                          std::string_view fileName);
    // Writes `content` as ExportFile(filePath, fileName), creating the folders. File system
    // failures are thrown.
    static void SaveFile(std::string_view content, std::string_view filePath,
                         std::string_view fileName);
    // The text of the text resource named `filePath` without its extension; the empty text
    // (logged) when there is none or it cannot be read.
    [[nodiscard]] static std::string LoadFile(std::string_view filePath);

    // Writes the side files of the fields that XML leaves out: pictures as PNG below
    // <working folder>/Assets/Resources/<basePath>/<field>[/<index>...], texts as .txt where
    // LoadIgnoredFieldsFromResources reads them (<app data>/Resources/<basePath>/<name>.txt).
    // Sound clips cannot be written and are logged. Failures are thrown.
    template <engine::Reflected T>
    static void SaveFieldsToResources(const T& instance, std::string_view basePath);
    // Fills the fields that XML leaves out from the resources <basePath>/<name>, where the name
    // is the field's element name if it has one; array items at <path>/<index>. A resource that
    // is there but fails to load is thrown.
    template <engine::Reflected T>
    static void LoadIgnoredFieldsFromResources(T& instance, std::string_view basePath);

    // The whole texture of `sprite` as <working folder>/Assets/Resources/<filePath>.png;
    // nothing for no sprite or no texture.
    static void SaveSprite(const std::shared_ptr<engine::Sprite>& sprite,
                           std::string_view filePath);
    // `text` as <filePath>.txt, creating the folder.
    static void SaveTextToFile(std::string_view text, std::string_view filePath);
    // Writes `log` to Test.txt in the folder of <app data>/Resources/<resourcePath>, unless that
    // file is there already; an error naming the file when it cannot be written (the folder is
    // not made).
    static engine::Result<> CreateTestFile(std::string_view resourcePath, std::string_view log);

    // An authored path as a file system path ('\' and '/' both separate folders).
    [[nodiscard]] static std::filesystem::path AuthoredPath(std::string_view path);
    // Two authored paths joined with this platform's separator (the second wins when absolute).
    [[nodiscard]] static std::string CombineAuthored(std::string_view first,
                                                     std::string_view second);

private:
    template <class T>
    static void SaveFieldsAt(const T& instance, const std::string& filePath,
                             const std::string& resourcePath);

    [[nodiscard]] static std::filesystem::path ResourcesFolder();
    static void LogConversionError(std::string_view what);
    static void LogReadError(std::string_view what);
    static void LogNotSaved(std::string_view filePath, std::string_view fileName);
    static void WarnAudioClip(std::string_view fieldName);
    static void SaveIgnoredText(const std::optional<std::string>& text,
                                const std::string& resourcePath);
    [[nodiscard]] static std::optional<std::string> LoadTextResource(const std::string& path);
    [[nodiscard]] static std::shared_ptr<engine::Sprite> LoadSpriteResource(
        const std::string& path);
    [[nodiscard]] static std::shared_ptr<engine::AudioClip> LoadAudioResource(
        const std::string& path);
};

template <engine::Reflected T>
std::string XMLConverter::ConvertStructToXml(
    const T& data, const std::optional<std::vector<std::string>>& excludeFields) {
    try {
        // Excluded fields are left out of the XML, so a reader gives them their default value.
        if (excludeFields && !excludeFields->empty()) {
            return services::XmlSerializer::Serialize(data, *excludeFields);
        }
        return services::XmlSerializer::Serialize(data);
    } catch (const std::exception& e) {
        LogConversionError(e.what());
    } catch (...) {
        LogConversionError("unknown failure");
    }
    return {};
}

template <engine::Reflected T>
T XMLConverter::ConvertXmlToStruct(std::string_view xmlData) {
    try {
        return services::XmlSerializer::Deserialize<T>(xmlData);
    } catch (const std::exception& e) {
        LogReadError(e.what());
    } catch (...) {
        LogReadError("unknown failure");
    }
    return T{};
}

template <engine::Reflected T>
void XMLConverter::SaveStruct(const T& content, std::string_view filePath,
                              std::string_view fileName) {
    // A successful conversion is never empty (it has a root element).
    const std::string xml = ConvertStructToXml(content);
    if (xml.empty()) {
        LogNotSaved(filePath, fileName);
        return;
    }
    SaveFile(xml, filePath, fileName);
}

template <engine::Reflected T>
T XMLConverter::LoadStruct(std::string_view path, std::string_view fileName) {
    return ConvertXmlToStruct<T>(LoadFile(CombineAuthored(path, fileName)));
}

template <engine::Reflected T>
void XMLConverter::SaveFieldsToResources(const T& instance, std::string_view basePath) {
    // Pictures follow the saved layout (field names, this platform's separator); texts follow
    // the layout the loader reads (element names, '/'), so that a save and a load meet.
    SaveFieldsAt(instance, std::string(basePath), std::string(basePath));
}

template <class T>
void XMLConverter::SaveFieldsAt(const T& instance, const std::string& filePath,
                                const std::string& resourcePath) {
    services::ForEachXmlField<T>([&](auto index) {
        constexpr auto field = services::kXmlFieldAt<T, decltype(index)::value>;
        using Type = typename std::remove_cvref_t<decltype(field)>::Type;
        const auto& value = field.Get(instance);
        const std::string fieldPath = CombineAuthored(filePath, field.name);
        const std::string_view name =
            field.marks.elementName.empty() ? field.name : field.marks.elementName;
        const std::string fieldResource = resourcePath + "/" + std::string(name);
        if constexpr (field.marks.xmlIgnore) {
            if constexpr (std::is_same_v<Type, std::shared_ptr<engine::Sprite>>) {
                if (value) {
                    SaveSprite(value, fieldPath);
                }
            } else if constexpr (std::is_same_v<Type, std::shared_ptr<engine::AudioClip>>) {
                WarnAudioClip(field.name);
            } else if constexpr (services::XmlText<Type>) {
                SaveIgnoredText(value, fieldResource);
            }
            // Ignored fields of other types have no side file.
        } else {
            services::XmlCheckFieldType<Type>();
            if constexpr (services::XmlArray<Type>) {
                for (std::size_t i = 0; i < value.size(); ++i) {
                    const std::string item = std::to_string(i);
                    std::string itemResource = fieldResource;
                    itemResource.append("/").append(item);
                    SaveFieldsAt(value[i], CombineAuthored(fieldPath, item), itemResource);
                }
            } else if constexpr (services::XmlNested<Type>) {
                SaveFieldsAt(value, fieldPath, fieldResource);
            }
            // Leaf values travel in the XML.
        }
    });
}

template <engine::Reflected T>
void XMLConverter::LoadIgnoredFieldsFromResources(T& instance, std::string_view basePath) {
    services::ForEachXmlField<T>([&](auto index) {
        constexpr auto field = services::kXmlFieldAt<T, decltype(index)::value>;
        using Type = typename std::remove_cvref_t<decltype(field)>::Type;
        auto& value = field.Get(instance);
        const std::string_view name =
            field.marks.elementName.empty() ? field.name : field.marks.elementName;
        const std::string path = std::string(basePath) + "/" + std::string(name);
        if constexpr (field.marks.xmlIgnore) {
            if constexpr (services::XmlText<Type>) {
                if (auto text = LoadTextResource(path)) {
                    value = std::move(*text);
                }
            } else if constexpr (std::is_same_v<Type, std::shared_ptr<engine::Sprite>>) {
                if (auto sprite = LoadSpriteResource(path)) {
                    value = std::move(sprite);
                }
            } else if constexpr (std::is_same_v<Type, std::shared_ptr<engine::AudioClip>>) {
                if (auto clip = LoadAudioResource(path)) {
                    value = std::move(clip);
                }
            }
        } else {
            services::XmlCheckFieldType<Type>();
            if constexpr (services::XmlArray<Type>) {
                for (std::size_t i = 0; i < value.size(); ++i) {
                    LoadIgnoredFieldsFromResources(value[i], path + "/" + std::to_string(i));
                }
            } else if constexpr (services::XmlNested<Type>) {
                LoadIgnoredFieldsFromResources(value, path);
            }
        }
    });
}

}  // namespace game
