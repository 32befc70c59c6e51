#include "game/GameTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ContentNames.h"
#include "game/GameApp.h"
#include "tests/game/support/TestContent.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// Every component type named anywhere in a layout (a screen or a template), with the first file
// that names it.
void CollectTypes(const nlohmann::json& node, const std::string& file,
                  std::map<std::string, std::string>& types) {
    if (node.is_object()) {
        if (auto components = node.find("components");
            components != node.end() && components->is_array()) {
            for (const nlohmann::json& c : *components) {
                if (c.is_object() && c.contains("type") && c["type"].is_string()) {
                    types.emplace(c["type"].get<std::string>(), file);
                }
            }
        }
        for (const auto& item : node.items()) {
            CollectTypes(item.value(), file, types);
        }
    } else if (node.is_array()) {
        for (const nlohmann::json& item : node) {
            CollectTypes(item, file, types);
        }
    }
}

TEST(GameTypesTest, EveryComponentTheBundledLayoutsNameIsRegisteredUnderItsOwnName) {
    RegisterTypes();
    std::map<std::string, std::string> types;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(HM_CONTENT_DIR) / "Layouts")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        CollectTypes(nlohmann::json::parse(in), entry.path().string(), types);
    }
    // The walk reaches the screens and the templates alike, and types of the engine, the
    // services and the game.
    for (const char* named : {"StageManager", "ShortTalkUI", "LocalizeStringEvent", "RichText"}) {
        ASSERT_TRUE(types.contains(named)) << named;
    }

    for (const auto& [type, file] : types) {
        const engine::TypeInfo* info = engine::TypeRegistry::FindComponent(type);
        ASSERT_NE(info, nullptr) << file << " names \"" << type << "\", which is not registered";
        // A registration under the wrong class would build another component than the layout
        // asks for; what is made answers to the name it was asked for.
        const std::unique_ptr<engine::Component> made = info->create();
        EXPECT_EQ(engine::TypeRegistry::NameOf(*made), type) << file;
    }
}

TEST(GameTypesTest, ALayoutNamingAnUnregisteredTypeIsRefusedNamingTheFileAndTheType) {
    struct Case {
        const char* what;
        void (*spoil)(const TestContent&);
        const char* file;
    };
    const Case cases[] = {
        {"a screen",
         [](const TestContent& c) {
             c.WriteLayout("MenuScene",
                           R"({"objects": [{"name": "Mirror", "components": [{"type": "Canvas"},
                               {"type": "HauntedMirror"}]}]})");
         },
         "MenuScene.json"},
        {"a template",
         [](const TestContent& c) {
             c.WriteTemplate("Whisper",
                             R"({"name": "Whisper", "components": [{"type": "HauntedMirror"}]})");
         },
         "Whisper.json"},
    };
    for (const Case& c : cases) {
        TestContent content;
        content.WriteMinimalGame(3);
        for (const char* screen : kScenes) {
            content.WriteLayout(screen, R"({"objects": []})");
        }
        c.spoil(content);
        engine::Resources::SetRoot(content.root() / "Resources");
        engine::Resources::RegisterBuiltInLoaders();
        engine::Resources::ClearCache();
        const engine::Result<> checked = GameApp::CheckContent(content.root());
        ASSERT_FALSE(checked) << c.what;
        const std::string& error = checked.error();
        EXPECT_NE(error.find(c.file), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("unknown component type \"HauntedMirror\""), std::string::npos)
            << c.what << ": " << error;
        // A launch that builds the layouts after its first frame passes the content without
        // them, and their own check refuses the same file.
        EXPECT_TRUE(GameApp::CheckContent(content.root(), false)) << c.what;
        const engine::Result<> built = GameApp::CheckBuiltLayouts(content.root());
        ASSERT_FALSE(built) << c.what;
        EXPECT_NE(built.error().find(c.file), std::string::npos) << c.what << ": " << built.error();
    }
}

}  // namespace
}  // namespace game::testing
