#include "tests/game/Outgame/MenuTestWorld.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/ServiceHub.h"

namespace game::testing {
namespace {

// A rect anchored at the parent's lower-left corner.
nlohmann::json Rect(float x, float y, float w, float h) {
    return {{"anchorMin", {0, 0}},
            {"anchorMax", {0, 0}},
            {"pivot", {0, 0}},
            {"anchoredPosition", {x, y}},
            {"sizeDelta", {w, h}}};
}

nlohmann::json ButtonObject(const std::string& name, nlohmann::json rect,
                            nlohmann::json extraComponents = nlohmann::json::array()) {
    nlohmann::json components = {{{"type", "Image"}}, {{"type", "Button"}}};
    for (auto& c : extraComponents) {
        components.push_back(std::move(c));
    }
    return {{"name", name}, {"rect", std::move(rect)}, {"components", std::move(components)}};
}

// A label with a UI text, as every screen of the game has: it asks for the game manager when
// it is created, before the first-play detection starts.
nlohmann::json Label(const std::string& name, const std::string& key, nlohmann::json rect) {
    return {{"name", name},
            {"rect", std::move(rect)},
            {"components", {{{"type", "RichText"}}, {{"type", "UITextLocalizer"}, {"_key", key}}}}};
}

nlohmann::json Canvas(nlohmann::json children) {
    return {{"name", "Canvas"},
            {"rect", nlohmann::json::object()},
            {"components", {{{"type", "Canvas"}, {"referenceResolution", {1080, 1920}}}}},
            {"children", std::move(children)}};
}

template <class Tint>
nlohmann::json Bytes(const Tint& t) {
    return {t.r, t.g, t.b, 255};
}

}  // namespace

void MenuTestWorld::SetUp() {
    engine::Application::SetSystemLanguage("en");
}

void MenuTestWorld::TearDown() {
    GameTestWorld::TearDown();
    engine::Application::ClearSystemLanguage();
    engine::Application::ForceReachability(std::nullopt);
}

void MenuTestWorld::WriteScreens(int stageCount, std::string_view menuBackKey) {
    content_.WriteMinimalGame(stageCount);
    for (const char* sprite : {"UI/Lock", "UI/Unlock", "UI/Cleared"}) {
        content_.WritePng(std::string("Resources/") + sprite + ".png", 4, 4,
                          [](int, int) { return engine::Color::White(); });
    }

    nlohmann::json recordButton = {
        {"name", "RecordButton"},
        {"rect", Rect(0, 0, 800, 120)},
        {"components",
         {{{"type", "Image"}},
          {{"type", "Button"}},
          {{"type", "RecordButton"},
           {"_button", ""},
           {"_text", "Label"},
           {"_lockImage", "Lock"},
           {"_lockSprite", "UI/Lock"},
           {"_unlockSprite", "UI/Unlock"},
           {"_clearedSprite", "UI/Cleared"},
           {"_enableLockColor", Bytes(kEnableLock)},
           {"_disableLockColor", Bytes(kDisableLock)},
           {"_buttonImage", ""},
           {"_enableButtonColor", Bytes(kEnableButton)},
           {"_disableButtonColor", Bytes(kDisableButton)}}}},
        {"children",
         {{{"name", "Label"},
           {"rect", Rect(120, 0, 680, 120)},
           {"components", {{{"type", "RichText"}}}}},
          {{"name", "Lock"},
           {"rect", Rect(10, 10, 100, 100)},
           {"components", {{{"type", "Image"}, {"raycastTarget", false}}}}}}}};
    content_.WriteTemplate("RecordButton", recordButton.dump(2));

    nlohmann::json record = {
        {"objects",
         {Canvas({Label("Title", "Record", Rect(240, 1850, 600, 60)),
                  {{"name", "Count"},
                   {"rect", Rect(240, 1620, 600, 200)},
                   {"components", {{{"type", "RichText"}}, {{"type", "ClearCountText"}}}}},
                  {{"name", "List"},
                   {"rect", Rect(140, 200, 800, 1400)},
                   {"components",
                    {{{"type", "VerticalLayoutGroup"}, {"spacing", 20}},
                     {{"type", "RecordScrollView"},
                      {"_contentLayerTransform", "Canvas/List"},
                      {"_recordButtonPrefab", "RecordButton"}}}}},
                  ButtonObject("Back", Rect(40, 40, 200, 100), {{{"type", "BackToMenuButton"}}}),
                  ButtonObject("Share", Rect(840, 40, 200, 100), {{{"type", "ShareButton"}}})}),
          {{"name", "Keys"},
           {"components", {{{"type", "BackButtonHandler"}, {"_sceneName", "MenuScene"}}}}}}}};
    content_.WriteLayout("RecordScene", record.dump(2));

    nlohmann::json menu = {
        {"objects",
         {Canvas({Label("Title", "Start", Rect(240, 1500, 600, 150)),
                  ButtonObject("Start", Rect(340, 1200, 400, 150), {{{"type", "StartButton"}}}),
                  ButtonObject("Records", Rect(340, 1000, 400, 150),
                               {{{"type", "ToRecordSceneButton"}}}),
                  ButtonObject("Stage", Rect(340, 800, 400, 150),
                               {{{"type", "SceneChangeButton"}, {"_sceneName", "StageScene"}}}),
                  ButtonObject("Share", Rect(340, 600, 400, 150), {{{"type", "ShareButton"}}}),
                  ButtonObject("Reset", Rect(340, 400, 400, 150),
                               {{{"type", "ClearHistory"},
                                 {"_confirmLayer", "Canvas/ResetConfirm"},
                                 {"_confirmButton", "Canvas/ResetConfirm/Erase"},
                                 {"_cancelButton", "Canvas/ResetConfirm/Cancel"}}}),
                  {{"name", "ResetConfirm"},
                   {"active", false},
                   {"rect", Rect(0, 0, 1080, 1920)},
                   {"components", {{{"type", "Image"}}}},
                   {"children",
                    {ButtonObject("Erase", Rect(140, 800, 350, 150)),
                     ButtonObject("Cancel", Rect(590, 800, 350, 150))}}},
                  ButtonObject("OpenSettings", Rect(900, 1750, 150, 150)),
                  {{"name", "SettingsLayer"},
                   {"active", false},
                   {"rect", Rect(140, 300, 800, 1300)},
                   {"components", {{{"type", "Image"}}}},
                   {"children",
                    {ButtonObject("CloseSettings", Rect(650, 1150, 150, 150)),
                     {{"name", "Title"},
                      {"rect", Rect(0, 900, 800, 200)},
                      {"components", {{{"type", "RichText"}, {"text", "Settings"}}}}}}}}}),
          {{"name", "Controls"},
           {"components",
            {{{"type", "SettingUI"},
              {"_settingUILayer", "Canvas/SettingsLayer"},
              {"_openButton", "Canvas/OpenSettings"},
              {"_closeButton", "Canvas/SettingsLayer/CloseSettings"}},
             {{"type", "BackButtonHandler"}, {"_sceneName", std::string(menuBackKey)}},
             {{"type", "ScreenDirectionLocker"}},
             {{"type", "DebugTool"}}}}}}}};
    content_.WriteLayout("MenuScene", menu.dump(2));

    content_.WriteLayout("StageScene",
                         R"({"objects": [{"name": "Keys", "components": [
            {"type": "BackButtonHandler", "_sceneName": "MenuScene"}]}]})");
}

void MenuTestWorld::StoreBeforeLaunch(const Progress& progress) {
    engine::PlayerPrefs::Open(content_.dataDir());
    engine::PlayerPrefs::DeleteAll();
    if (progress.isFirstPlay) {
        engine::PlayerPrefs::SetInt("IsFirstPlay", *progress.isFirstPlay);
    }
    if (progress.lastCleared) {
        engine::PlayerPrefs::SetInt("LastClearedStageIndex", *progress.lastCleared);
    }
    if (progress.lastPlayed) {
        engine::PlayerPrefs::SetInt("LastPlayedStageIndex", *progress.lastPlayed);
    }
    engine::PlayerPrefs::Close();
}

void MenuTestWorld::TapObject(const std::string& path) {
    engine::GameObject* object = drive().Find(path);
    ASSERT_NE(object, nullptr) << "no object " << path << " on " << ActiveScene();
    drive().Tap(engine::HeadlessDriver::ScreenCenterOf(*object));
}

std::string MenuTestWorld::ActiveScene() {
    return engine::SceneManager::ActiveSceneName();
}

void MenuTestWorld::RecordServiceReports() {
    services::ServiceHub::OnReport.Subscribe(
        [this](std::string_view, std::string_view text) { reports_.emplace_back(text); });
}

}  // namespace game::testing
