#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/content/check/CheckContext.h"

namespace engine {
class Component;
class LayoutLoader;
}  // namespace engine

namespace content {

// Every screen and template builds through the game's layout loader (whose errors name the file,
// the object and the field), and every text it asks for exists: UI text keys in the UI text
// table, string-table entries in the tables the game reads. Needs a running World.
class LayoutCheck {
public:
    LayoutCheck(CheckContext& ctx, engine::LayoutLoader& loader) : ctx_(ctx), loader_(loader) {}

    void Run();

private:
    void CheckScreen(const std::filesystem::path& file);
    void CheckTemplate(const std::filesystem::path& file);
    void CheckTexts(const std::string& file, const std::vector<engine::Component*>& components);
    // A warning for each chapter of the stage table whose UI text `key(chapter)` is missing.
    void CheckChapterTexts(const std::string& file, const engine::Component& c, const char* type,
                           const char* what, const std::function<std::string(int)>& key);

    CheckContext& ctx_;
    engine::LayoutLoader& loader_;
};

}  // namespace content
