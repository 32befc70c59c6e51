#include "game/Localization/XmlLocalization/XMLConverter.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/platform/ReplaceFile.h"
#include "engine/platform/Utf8Path.h"

namespace game {
namespace {

namespace fs = std::filesystem;

fs::path& AppDataSetting() {
    static fs::path folder;
    return folder;
}

fs::path& WorkingSetting() {
    static fs::path folder;
    return folder;
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// A resource name from an authored path: '/'-separated, no empty parts.
std::string ResourceName(std::string_view path) {
    std::string name;
    for (const char c : path) {
        if (IsSeparator(c)) {
            if (!name.empty() && name.back() != '/') {
                name += '/';
            }
        } else {
            name += c;
        }
    }
    if (!name.empty() && name.back() == '/') {
        name.pop_back();
    }
    return name;
}

// `path` without the extension of its last component ("a/b.xml" -> "a/b", "a.b/c" stays).
std::string_view WithoutExtension(std::string_view path) {
    const auto lastSeparator = path.find_last_of("/\\");
    const std::size_t nameStart = lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1;
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos || dot < nameStart) {
        return path;
    }
    return path.substr(0, dot);
}

void CreateFolderOf(const fs::path& file) {
    const fs::path folder = file.parent_path();
    if (!folder.empty() && !fs::is_directory(folder)) {
        fs::create_directories(folder);
    }
}

// The converter reports a failure by exception to the record it converts, which logs it and
// saves nothing; a file that cannot be replaced is one.
void ReplaceOrThrow(const fs::path& file, std::string_view bytes) {
    if (const engine::Result<> replaced = engine::ReplaceFile(file, bytes); !replaced) {
        throw std::runtime_error(replaced.error());
    }
}

}  // namespace

void XMLConverter::SetAppDataFolder(std::filesystem::path folder) {
    AppDataSetting() = std::move(folder);
}

std::filesystem::path XMLConverter::AppDataFolder() {
    if (!AppDataSetting().empty()) {
        return AppDataSetting();
    }
    fs::path root = engine::Resources::root();
    if (root.empty()) {
        return "content";
    }
    if (!root.has_filename()) {
        root = root.parent_path();  // "content/Resources/" names the folder "Resources"
    }
    return root.parent_path();
}

void XMLConverter::SetWorkingFolder(std::filesystem::path folder) {
    WorkingSetting() = std::move(folder);
}

std::filesystem::path XMLConverter::WorkingFolder() {
    return WorkingSetting();
}

std::filesystem::path XMLConverter::AuthoredPath(std::string_view path) {
    // On this platform only '/' separates folders, so a '\' written on another one is turned
    // into it; make_preferred then gives the platform's own separator.
    std::string generic(path);
    std::replace(generic.begin(), generic.end(), '\\', '/');
    fs::path result = engine::PathFromUtf8(generic);
    result.make_preferred();
    return result;
}

std::string XMLConverter::CombineAuthored(std::string_view first, std::string_view second) {
    return engine::PathToUtf8(AuthoredPath(first) / AuthoredPath(second));
}

std::filesystem::path XMLConverter::ResourcesFolder() {
    return AppDataFolder() / "Resources";
}

std::filesystem::path XMLConverter::ExportFile(std::string_view filePath,
                                               std::string_view fileName) {
    return ResourcesFolder() / AuthoredPath(filePath) /
           AuthoredPath(std::string(fileName) + ".xml");
}

void XMLConverter::SaveFile(std::string_view content, std::string_view filePath,
                            std::string_view fileName) {
    const fs::path file = ExportFile(filePath, fileName);
    const fs::path folder = file.parent_path();
    if (!fs::is_directory(folder)) {
        fs::create_directories(folder);
    }
    ReplaceOrThrow(file, content);
    engine::Log::Info("File saved at: " +
                      engine::PathToUtf8(fs::absolute(file).lexically_normal()));
}

std::string XMLConverter::LoadFile(std::string_view filePath) {
    try {
        const std::string name = ResourceName(WithoutExtension(filePath));
        const auto asset = engine::Resources::TryLoad<engine::TextAsset>(name);
        if (!asset) {
            // A file that is there but cannot be read is a read failure, not a missing file.
            if (engine::Resources::Exists<engine::TextAsset>(name)) {
                throw std::runtime_error(asset.error());
            }
            engine::Log::Error("Resources 폴더에서 파일을 찾을 수 없습니다: " +
                               std::string(filePath));
            return {};
        }
        std::string text = (*asset)->text();
        engine::Resources::Unload(name);
        return text;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("파일 읽기 중 오류 발생: ") + e.what());
    } catch (...) {
        engine::Log::Error("파일 읽기 중 오류 발생: unknown failure");
    }
    return {};
}

void XMLConverter::SaveSprite(const std::shared_ptr<engine::Sprite>& sprite,
                              std::string_view filePath) {
    if (!sprite || !sprite->texture()) {
        return;
    }
    const fs::path target = WorkingFolder() / "Assets" / "Resources" / AuthoredPath(filePath);
    const std::vector<std::uint8_t> png = sprite->texture()->EncodeToPNG();
    if (png.empty()) {
        throw std::runtime_error("the texture of the picture for \"" + engine::PathToUtf8(target) +
                                 ".png\" cannot be encoded as PNG");
    }
    fs::path file = target;
    file += ".png";
    CreateFolderOf(file);
    ReplaceOrThrow(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    engine::Log::Info("Saved Sprite to " + engine::PathToUtf8(target) + ".png");
}

void XMLConverter::SaveTextToFile(std::string_view text, std::string_view filePath) {
    fs::path file = AuthoredPath(filePath);
    file += ".txt";
    CreateFolderOf(file);
    ReplaceOrThrow(file, text);
    engine::Log::Info("Saved text to " + std::string(filePath) + ".txt");
}

engine::Result<> XMLConverter::CreateTestFile(std::string_view resourcePath, std::string_view log) {
    const fs::path folder = (ResourcesFolder() / AuthoredPath(resourcePath)).parent_path();
    if (folder.empty()) {
        return {};
    }
    const fs::path file = folder / "Test.txt";
    if (fs::exists(file)) {
        return {};
    }
    // The folder is not made here: a missing one is the caller's to handle.
    return engine::ReplaceFile(file, log);
}

void XMLConverter::LogConversionError(std::string_view what) {
    engine::Log::Error("XML 변환 중 오류 발생: " + std::string(what));
}

void XMLConverter::LogReadError(std::string_view what) {
    engine::Log::Error("XML 역직렬화 중 오류 발생: " + std::string(what));
}

void XMLConverter::LogNotSaved(std::string_view filePath, std::string_view fileName) {
    engine::Log::Warning("Nothing saved for \"" + CombineAuthored(filePath, fileName) +
                         ".xml\": the record could not be converted, so an existing file is kept");
}

void XMLConverter::WarnAudioClip(std::string_view fieldName) {
    engine::Log::Warning(
        "Saving AudioClip to Resources is not directly supported. Handle manually for field: " +
        std::string(fieldName));
}

void XMLConverter::SaveIgnoredText(const std::optional<std::string>& text,
                                   const std::string& resourcePath) {
    const fs::path file = ResourcesFolder() / AuthoredPath(ResourceName(resourcePath));
    if (text) {
        SaveTextToFile(*text, engine::PathToUtf8(file));
        return;
    }
    // No text: an earlier side file would otherwise come back on the next load.
    fs::path stale = file;
    stale += ".txt";
    fs::remove(stale);
}

std::optional<std::string> XMLConverter::LoadTextResource(const std::string& path) {
    const std::string name = ResourceName(path);
    const auto asset = engine::Resources::TryLoad<engine::TextAsset>(name);
    if (!asset) {
        if (engine::Resources::Exists<engine::TextAsset>(name)) {
            throw std::runtime_error(asset.error());
        }
        return std::nullopt;
    }
    std::string text = (*asset)->text();
    engine::Resources::Unload(name);
    return text;
}

std::shared_ptr<engine::Sprite> XMLConverter::LoadSpriteResource(const std::string& path) {
    const std::string name = ResourceName(path);
    auto sprite = engine::Resources::TryLoad<engine::Sprite>(name);
    if (!sprite) {
        if (engine::Resources::Exists<engine::Sprite>(name)) {
            throw std::runtime_error(sprite.error());
        }
        return nullptr;
    }
    engine::Resources::Unload(name);
    return std::move(sprite).value();
}

std::shared_ptr<engine::AudioClip> XMLConverter::LoadAudioResource(const std::string& path) {
    const std::string name = ResourceName(path);
    auto clip = engine::Resources::TryLoad<engine::AudioClip>(name);
    if (!clip) {
        if (engine::Resources::Exists<engine::AudioClip>(name)) {
            throw std::runtime_error(clip.error());
        }
        return nullptr;
    }
    engine::Resources::Unload(name);
    return std::move(clip).value();
}

}  // namespace game
